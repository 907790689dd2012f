#include "bitmap_font.h"

#include "pantrova/text/hex.h"

namespace pantrova::escpos::font {

bool glyphDot(std::uint8_t code, int x, int y) {
  if (x < 0 || y < 0 || x >= kGlyphWidth || y >= kGlyphHeight) return false;
  const int index = code >= kFirstCode && code < kFirstCode + kGlyphCount ? code - kFirstCode : '?' - kFirstCode;
  const char* row = kGlyphRows[index] + y * 3;
  using text::hexDigitValue;
  const int bits = hexDigitValue(row[0]) << 8 | hexDigitValue(row[1]) << 4 | hexDigitValue(row[2]);
  return (bits >> (kGlyphWidth - 1 - x)) & 1;
}

}  // namespace pantrova::escpos::font
