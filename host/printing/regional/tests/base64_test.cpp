/*
 * Checks the encoder against known pairs covering each remainder of the length divided by three,
 * high alphabet values and zero bytes.
 */
#include "base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pantrova::printing::internal::base64Encode;

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, StandardAlphabetWithPadding) {
  // The bytes FB FF BF split into 62, 63, 62, 63, the last two places of the alphabet, hence
  // "+/+/".
  const struct {
    std::vector<std::uint8_t> bytes;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {bytesOf("f"), "Zg=="},
      {bytesOf("fo"), "Zm8="},
      {bytesOf("foo"), "Zm9v"},
      {bytesOf("foob"), "Zm9vYg=="},
      {bytesOf("fooba"), "Zm9vYmE="},
      {bytesOf("foobar"), "Zm9vYmFy"},
      {{0xFB, 0xFF, 0xBF}, "+/+/"},
      {{0x00, 0x00, 0x00, 0xFF}, "AAAA/w=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(base64Encode(c.bytes), c.expected);
  }
}

}  // namespace
