#pragma once
// Reads rasterised bitmaps back for assertions.

#include "pantrova/printing/regional_raster.h"

namespace testing_raster {

inline bool blackAt(const pantrova::printing::RegionalBitmap& bitmap, int x, int y) {
  const auto byte = bitmap.packed[static_cast<std::size_t>(y * bitmap.bytesPerRow() + x / 8)];
  return (byte & (0x80 >> (x % 8))) != 0;
}

// The smallest box holding every black dot; left > right when there is none.
struct InkBox {
  int left = 1 << 30;
  int right = -1;
  int top = 1 << 30;
  int bottom = -1;

  bool any() const { return right >= left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

inline InkBox inkBox(const pantrova::printing::RegionalBitmap& bitmap) {
  InkBox box;
  for (int y = 0; y < bitmap.rows; ++y) {
    for (int x = 0; x < bitmap.widthDots; ++x) {
      if (!blackAt(bitmap, x, y)) continue;
      if (x < box.left) box.left = x;
      if (x > box.right) box.right = x;
      if (y < box.top) box.top = y;
      if (y > box.bottom) box.bottom = y;
    }
  }
  return box;
}

// Groups of inked columns apart by at least `minGap` blank columns: one per
// word for words whose letters join, as Devanagari words do along their
// headline (antialiased joins may leave single blank columns inside a word).
inline int inkRuns(const pantrova::printing::RegionalBitmap& bitmap, int minGap) {
  int runs = 0;
  int blankColumns = minGap;
  for (int x = 0; x < bitmap.widthDots; ++x) {
    bool inked = false;
    for (int y = 0; y < bitmap.rows && !inked; ++y) inked = blackAt(bitmap, x, y);
    if (inked && blankColumns >= minGap) ++runs;
    blankColumns = inked ? 0 : blankColumns + 1;
  }
  return runs;
}

}  // namespace testing_raster
