/*
 * Writes a finished paper as a one-bit greyscale PNG through libpng. Rows are packed one at a time
 * and handed over in order, from the top down. Errors inside libpng become exceptions, so the
 * writer frees libpng's structures itself before passing them on, while the file closes through
 * its owner.
 */
#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "pantrova/escpos/paper.h"

namespace pantrova::escpos {

namespace {
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// libpng requires that an error handler does not return; throwing leaves the library and reaches
// the catch in writePng.
[[noreturn]] void onPngError(png_structp, png_const_charp message) { throw std::runtime_error(message); }

// One-bit greyscale, where a set bit is white: paper dots packed eight to a byte.
std::vector<png_byte> packedRow(const Paper& paper, int y) {
  // Rounded up to whole bytes: 12 dots take two. The row starts black and the loop sets the white
  // bits, leftmost dot in the highest bit.
  std::vector<png_byte> row((paper.widthDots + 7) / 8, 0);
  for (int x = 0; x < paper.widthDots; ++x)
    if (!paper.black(x, y)) row[x / 8] |= static_cast<png_byte>(0x80 >> (x % 8));
  return row;
}
}  // namespace

void writePng(const Paper& paper, const std::filesystem::path& file) {
  File out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers a failure of either call; the destroy function accepts a null structure.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start");
  }
  try {
    png_init_io(png, out.get());
    // PNG does not allow a height of zero, so an empty paper is declared one row high and gets a
    // single white row below.
    png_set_IHDR(png, info, paper.widthDots, std::max(paper.height, 1), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < paper.height; ++y) png_write_row(png, packedRow(paper, y).data());
    if (paper.height == 0) png_write_row(png, std::vector<png_byte>((paper.widthDots + 7) / 8, 0xFF).data());
    png_write_end(png, nullptr);
  } catch (...) {
    // The structures have no owning object, so they must be freed here before the exception goes
    // on.
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
}

}  // namespace pantrova::escpos
