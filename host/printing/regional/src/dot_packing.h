#pragma once

#include <cstdint>

#include "pantrova/printing/regional_raster.h"

namespace pantrova::printing::internal {

// A dot prints black when its red value is below this.
inline constexpr int kBlackBelowRed = 128;

// Packs a Cairo RGB24/ARGB32 image (one native-endian 32-bit word per pixel,
// red in bits 16..23, rows `strideBytes` apart) into printer dots.
RegionalBitmap packDarkDots(const unsigned char* pixels, int strideBytes, int widthDots,
                            int rows);

}  // namespace pantrova::printing::internal
