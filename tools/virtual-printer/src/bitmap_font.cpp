/*
 * Looks up single dots of the built-in font, whose glyph rows are stored as hexadecimal text.
 */
#include "bitmap_font.h"

namespace pantrova::escpos::font {

namespace {
// Expects 0-9 or lower-case a-f and does not check it.
int hexValue(char digit) { return digit <= '9' ? digit - '0' : digit - 'a' + 10; }
}  // namespace

bool glyphDot(std::uint8_t code, int x, int y) {
  if (x < 0 || y < 0 || x >= kGlyphWidth || y >= kGlyphHeight) return false;
  const int index = code >= kFirstCode && code < kFirstCode + kGlyphCount ? code - kFirstCode : '?' - kFirstCode;
  // Each row takes three digits, twelve bits, with the leftmost dot highest: "801" lights x = 0
  // and x = 11.
  const char* row = kGlyphRows[index] + y * 3;
  const int bits = hexValue(row[0]) << 8 | hexValue(row[1]) << 4 | hexValue(row[2]);
  return (bits >> (kGlyphWidth - 1 - x)) & 1;
}

}  // namespace pantrova::escpos::font
