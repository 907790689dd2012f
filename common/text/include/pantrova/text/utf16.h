#pragma once
// UTF-16, the form of the page's strings: receipt widths count its units, and
// JSON writes a character beyond U+FFFF as two escapes of a surrogate pair.
#include <cstddef>
#include <string>
#include <string_view>

namespace pantrova::text {

constexpr bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool isSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
// The character a high and a low surrogate stand for together.
constexpr char32_t fromSurrogatePair(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Malformed UTF-8 reads as U+FFFD (as decodeAt reads it).
[[nodiscard]] std::u16string toUtf16(std::string_view utf8);
// A lone surrogate (a pair cut in two) becomes U+FFFD.
[[nodiscard]] std::string toUtf8(std::u16string_view utf16);
// UTF-16 units of UTF-8 text: one a character, two beyond U+FFFF.
[[nodiscard]] std::size_t utf16Length(std::string_view utf8);

}  // namespace pantrova::text
