/*
 * Checks single digits first, then whole strings in both directions, then text that fromHex must
 * refuse.
 */
#include "pantrova/text/hex.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace pantrova::text {
namespace {

TEST(Hex, DigitValuesOfEitherCase) {
  const std::string digits = "0123456789abcdef";
  for (int value = 0; value < 16; ++value) {
    SCOPED_TRACE(value);
    EXPECT_EQ(hexDigitValue(digits[value]), value);
    EXPECT_EQ(hexDigitValue(static_cast<char>(std::toupper(digits[value]))), value);
    EXPECT_EQ(hexDigit(value), digits[value]);
    EXPECT_EQ(hexDigit(value, HexCase::Upper), std::toupper(digits[value]));
  }
  // '/', ':', '@', '`' and the two g's sit right beside the accepted ranges in ASCII, where a
  // bound wrong by one would show.
  for (const char other : {'g', 'G', '/', ':', '@', '`', ' ', '\0', '\xC3'}) {
    SCOPED_TRACE(static_cast<int>(other));
    EXPECT_EQ(hexDigitValue(other), -1);
  }
}

TEST(Hex, BytesToTextAndBack) {
  // The bytes are a std::string because one case starts with a NUL, which would end a plain C
  // string.
  struct Case {
    std::string bytes;
    std::string lower;
    std::string upper;
  } cases[] = {
      {"", "", ""},
      {std::string("\x00\x0f\x10\xff", 4), "000f10ff", "000F10FF"},
      {"\xE0\xA4\xA6", "e0a4a6", "E0A4A6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lower);
    EXPECT_EQ(toHex(c.bytes), c.lower);
    EXPECT_EQ(toHex(c.bytes, HexCase::Upper), c.upper);
    EXPECT_EQ(fromHex(c.lower), c.bytes);
    EXPECT_EQ(fromHex(c.upper), c.bytes);
  }
  // An array of unsigned char takes the span overload, which the string cases reach only through
  // the other one.
  const std::array<unsigned char, 2> digest = {0xAB, 0x01};
  EXPECT_EQ(toHex(digest), "ab01");
}

TEST(Hex, TextThatIsNotPairsOfDigitsIsRefused) {
  // "0x1f" and "+1" have an even length, so they are refused for their characters, while "abc"
  // fails on length alone.
  for (const char* text : {"a", "abc", "0g", "g0", " 0a", "0a ", "0x1f", "+1"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(fromHex(text), std::nullopt);
  }
}

}  // namespace
}  // namespace pantrova::text
