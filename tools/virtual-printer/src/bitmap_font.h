#pragma once
// The printer's built-in 12×24 font: 48 characters on 576 dots, 32 on 384.
#include <cstdint>

namespace pantrova::escpos::font {

constexpr int kGlyphWidth = 12;
constexpr int kGlyphHeight = 24;
constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 95;  // 32..126

extern const char* const kGlyphRows[kGlyphCount];

// Codes without a glyph print as '?', as a printer without the code page would.
bool glyphDot(std::uint8_t code, int x, int y);

}  // namespace pantrova::escpos::font
