/*
 * Converts between UTF-8 and UTF-16 and counts units; UTF-8 is read through forEachCharacter, so
 * malformed input is already U+FFFD when it is encoded or counted.
 */
#include "pantrova/text/utf16.h"

#include "pantrova/text/utf8.h"

namespace pantrova::text {

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any text, as no UTF-8 sequence yields more units than it has bytes.
  out.reserve(utf8.size());
  forEachCharacter(utf8, [&](char32_t character) {
    if (character < 0x10000) {
      out += static_cast<char16_t>(character);
    } else {
      // U+1F600 leaves 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten, 0x200, give
      // 0xDE00.
      character -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (character >> 10));
      out += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
    }
  });
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      // The ++i uses up the low half, which would otherwise be read next as a lone surrogate.
      appendUtf8(out, fromSurrogatePair(unit, utf16[++i]));
    } else {
      appendUtf8(out, isSurrogate(unit) ? kReplacementCharacter : unit);
    }
  }
  return out;
}

std::size_t utf16Length(std::string_view utf8) {
  std::size_t length = 0;
  forEachCharacter(utf8, [&](char32_t character) { length += character < 0x10000 ? 1 : 2; });
  return length;
}

}  // namespace pantrova::text
