#include "dot_packing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using pantrova::printing::internal::packDarkDots;

// A Cairo-style RGB24 image with padding after each row, as Cairo's stride allows.
class Rgb24Image {
 public:
  Rgb24Image(int width, int rows) : width_(width), stride_(width * 4 + 8), bytes_(stride_ * rows, 0xFF) {}

  void set(int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const std::uint32_t pixel = std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
    std::memcpy(bytes_.data() + y * stride_ + x * 4, &pixel, sizeof pixel);
  }
  pantrova::printing::RegionalBitmap pack(int rows) const {
    return packDarkDots(bytes_.data(), stride_, width_, rows);
  }

 private:
  int width_;
  int stride_;
  std::vector<unsigned char> bytes_;
};

TEST(DotPacking, RedBelowHalfIsBlackLeftmostDotHighestBit) {
  Rgb24Image image(10, 2);
  // Row 0, by hand: x0 red 0 (green and blue do not count), x1 red 255 with no
  // green or blue, x2 red 127, x3 red 128, x4..x7 black, x8 red 50, x9 white.
  image.set(0, 0, 0, 255, 255);
  image.set(1, 0, 255, 0, 0);
  image.set(2, 0, 127, 127, 127);
  image.set(3, 0, 128, 128, 128);
  for (int x = 4; x < 8; ++x) image.set(x, 0, 0, 0, 0);
  image.set(8, 0, 50, 50, 50);

  const auto bitmap = image.pack(2);
  EXPECT_EQ(bitmap.widthDots, 10);
  EXPECT_EQ(bitmap.rows, 2);
  EXPECT_EQ(bitmap.bytesPerRow(), 2);
  // 1010 1111 | 1000 0000: x8 is the top bit of the second byte, the unused
  // low bits stay clear; row 1 is all white.
  const std::vector<std::uint8_t> expected{0xAF, 0x80, 0x00, 0x00};
  EXPECT_EQ(bitmap.packed, expected);
}

TEST(DotPacking, WholeBytesWhenWidthIsAMultipleOfEight) {
  Rgb24Image image(16, 1);
  image.set(7, 0, 0, 0, 0);
  image.set(15, 0, 0, 0, 0);
  const auto bitmap = image.pack(1);
  const std::vector<std::uint8_t> expected{0x01, 0x01};
  EXPECT_EQ(bitmap.packed, expected);
}

}  // namespace
