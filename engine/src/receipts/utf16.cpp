/*
 * Converts between UTF-8 and UTF-16 and counts UTF-16 units. Malformed input does not stop a
 * conversion: the replacement character takes the place of what cannot be decoded.
 */
#include "utf16.h"

namespace pantrova::engine::receipts {
namespace detail {

// Needs pos inside the text. On failure pos has moved past the lead byte alone, so decoding can
// resume at the very next byte. The bytes E2 82 AC build up as 2, 0x82, 0x20AC.
char32_t decodeAt(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0, least = 0;
  if ((lead & 0xE0) == 0xC0)
    extra = 1, cp = lead & 0x1F, least = 0x80;
  else if ((lead & 0xF0) == 0xE0)
    extra = 2, cp = lead & 0x0F, least = 0x800;
  else if ((lead & 0xF8) == 0xF0)
    extra = 3, cp = lead & 0x07, least = 0x10000;
  else
    return kReplacement;
  std::size_t at = pos;
  for (int i = 0; i < extra; ++i, ++at) {
    if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3F);
  }
  // Refuses values written in more bytes than they need (C0 80 would give 0, under the least of
  // 0x80), surrogates, and values beyond Unicode's range.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  pos = at;
  return cp;
}

}  // namespace detail

namespace {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  forEachCodePoint(utf8, [&](char32_t cp) {
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 leaves 0xF600; its upper bits give D83D and its lower ten bits DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  });
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      // The increment inside the expression consumes the low surrogate, so the loop does not visit
      // it again.
      appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[++i]) - 0xDC00));
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      // A surrogate without its partner has no valid UTF-8 form.
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

// Characters from U+10000 up count as two, matching what toUtf16 would produce, without building
// the string.
std::size_t utf16Length(std::string_view utf8) {
  std::size_t length = 0;
  forEachCodePoint(utf8, [&](char32_t cp) { length += cp < 0x10000 ? 1 : 2; });
  return length;
}

}  // namespace pantrova::engine::receipts
