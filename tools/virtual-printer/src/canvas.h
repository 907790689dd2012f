#pragma once
// A strip of paper that grows downwards as the printer feeds it.
#include <functional>

#include "pantrova/escpos/paper.h"

namespace pantrova::escpos::detail {

class Canvas {
 public:
  explicit Canvas(int widthDots) { paper_.widthDots = widthDots; }

  int width() const { return paper_.widthDots; }
  int top() const { return paper_.height; }
  // Adds `rows` white rows (capped, so a job of endless feeds stays bounded).
  void feed(int rows);
  // Sets a block of scale × scale dots; dots outside the paper are dropped.
  void dot(int x, int y, int scaleX = 1, int scaleY = 1);
  // Draws `dotAt(x, y)` of a width × height picture at `left` on a new band.
  void band(int left, int width, int height, int scaleX, int scaleY,
            const std::function<bool(int, int)>& dotAt);
  Paper take() { return std::move(paper_); }

 private:
  Paper paper_;
};

int leftFor(Alignment align, int contentWidth, int paperWidth);

}  // namespace pantrova::escpos::detail
