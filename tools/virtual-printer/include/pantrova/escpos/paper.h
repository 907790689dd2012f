#pragma once
// What the decoded job looks like on the paper roll, and its PNG form.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "pantrova/escpos/decoder.h"

namespace pantrova::escpos {

constexpr int kPaper58Dots = 384;
constexpr int kPaper80Dots = 576;

struct Paper {
  int widthDots = kPaper80Dots;
  int height = 0;
  std::vector<std::uint8_t> dots;  // row by row, 1 = black
  bool black(int x, int y) const { return dots[static_cast<std::size_t>(y) * widthDots + x] != 0; }
};

// Printed lines in the built-in 12×24 font (wrapped at the paper edge like a
// printer does), raster images bit for bit, QR codes re-encoded at the module
// size sent, feeds as blank paper and cuts as dashed marks. Text that nothing
// printed and unknown bytes leave no trace here; the text preview shows them.
Paper renderPaper(const std::vector<Event>& events, int widthDots);

// One-bit greyscale PNG. Throws std::runtime_error when the file cannot be written.
void writePng(const Paper& paper, const std::filesystem::path& file);

}  // namespace pantrova::escpos
