/*
 * Draws onto a paper strip that grows only through feed. A band of content first extends the
 * strip, then sets its dots in the new rows, and anything outside the paper is dropped.
 */
#include "canvas.h"

#include <algorithm>

namespace pantrova::escpos::detail {

namespace {
constexpr int kMaxPaperRows = 60000;  // 7.5 m of paper
}  // namespace

void Canvas::feed(int rows) {
  // A negative count adds nothing, and the last feed is cut to fit: at 59,990 rows a feed of 24
  // adds 10.
  const int added = std::clamp(kMaxPaperRows - paper_.height, 0, std::max(rows, 0));
  paper_.height += added;
  // Rows are stored one after another at a fixed width, so growing at the end leaves earlier dots
  // in place.
  paper_.dots.resize(static_cast<std::size_t>(paper_.height) * paper_.widthDots, 0);
}

void Canvas::dot(int x, int y, int scaleX, int scaleY) {
  for (int dy = 0; dy < scaleY; ++dy)
    for (int dx = 0; dx < scaleX; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= paper_.widthDots || py >= paper_.height) continue;
      paper_.dots[static_cast<std::size_t>(py) * paper_.widthDots + px] = 1;
    }
}

void Canvas::band(int left, int width, int height, int scaleX, int scaleY,
                  const std::function<bool(int, int)>& dotAt) {
  // Taken before feeding, since feed moves top() to below the new band. At the row limit the band
  // may get fewer rows than it needs, and dot drops the rest.
  const int start = top();
  feed(height * scaleY);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width && left + x * scaleX < paper_.widthDots; ++x)
      if (dotAt(x, y)) dot(left + x * scaleX, start + y * scaleY, scaleX, scaleY);
}

int leftFor(Alignment align, int contentWidth, int paperWidth) {
  // On 384 dots, content 100 wide starts at 142 when centred and 284 when right-aligned; content
  // wider than the paper starts at 0.
  const int room = std::max(0, paperWidth - contentWidth);
  switch (align) {
    case Alignment::Center: return room / 2;
    case Alignment::Right: return room;
    default: return 0;
  }
}

}  // namespace pantrova::escpos::detail
