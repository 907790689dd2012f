/*
 * Thresholds a 32-bit pixel image on its red channel and packs the result eight dots to a byte for
 * the printer.
 */
#include "dot_packing.h"

#include <cstring>

namespace pantrova::printing::internal {

namespace {

int redAt(const unsigned char* row, int x) {
  std::uint32_t pixel;
  // Copying the word avoids an aliased read through a cast pointer and keeps the native byte order
  // that the shift relies on.
  std::memcpy(&pixel, row + static_cast<std::size_t>(x) * sizeof pixel, sizeof pixel);
  return static_cast<int>((pixel >> 16) & 0xFF);
}

}  // namespace

RegionalBitmap packDarkDots(const unsigned char* pixels, int strideBytes, int widthDots,
                            int rows) {
  RegionalBitmap bitmap{widthDots, rows, {}};
  const int bytesPerRow = bitmap.bytesPerRow();
  // Starts all white: the loop only sets bits, so the unused low bits of a row's last byte stay 0.
  bitmap.packed.assign(static_cast<std::size_t>(bytesPerRow) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    const unsigned char* row = pixels + static_cast<std::size_t>(y) * strideBytes;
    std::uint8_t* out = bitmap.packed.data() + static_cast<std::size_t>(y) * bytesPerRow;
    for (int x = 0; x < widthDots; ++x) {
      if (redAt(row, x) < kBlackBelowRed) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return bitmap;
}

}  // namespace pantrova::printing::internal
