#pragma once
// Hexadecimal digits and bytes as hex text (digests, signatures, escapes).
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pantrova::text {

enum class HexCase { Lower, Upper };

// 0 to 15 for a hex digit of either case, -1 for any other character.
constexpr int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The digit of the low four bits of `value`.
constexpr char hexDigit(unsigned value, HexCase letters = HexCase::Lower) {
  const char* digits = letters == HexCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
  return digits[value & 0xF];
}

// Two digits a byte, the high four bits first.
void appendHex(std::string& out, unsigned char byte, HexCase letters = HexCase::Lower);
[[nodiscard]] std::string toHex(std::span<const unsigned char> bytes, HexCase letters = HexCase::Lower);
[[nodiscard]] std::string toHex(std::string_view bytes, HexCase letters = HexCase::Lower);

// The bytes that pairs of hex digits (either case) stand for; none when the
// text has an odd length or any other character.
[[nodiscard]] std::optional<std::string> fromHex(std::string_view hex);

}  // namespace pantrova::text
