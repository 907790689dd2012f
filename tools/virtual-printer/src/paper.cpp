// Lays the decoded events out on paper the way the print head would.
#include <algorithm>
#include <cstdlib>

#include "bitmap_font.h"
#include "canvas.h"
#include "qr_symbol.h"

namespace pantrova::escpos {

namespace {

using detail::Canvas;
using detail::leftFor;

constexpr int kLineGap = 6;         // the 24-dot font on the default 30-dot line pitch
// Used for each line of a feed event and for the margin at the end.
constexpr int kFeedLineDots = 30;
// Blank dots above and below the cut rule.
constexpr int kCutMargin = 8;
constexpr int kPartialCutBridge = 24;  // half the uncut middle of a partial cut
constexpr int kMissingQrDots = 96;  // the crossed box shown for a payload no symbol holds

// A character with the style of its run; its size includes the scale.
struct Glyph {
  std::uint8_t code;
  TextStyle style;
  int width() const { return font::kGlyphWidth * style.widthScale; }
  int height() const { return font::kGlyphHeight * style.heightScale; }
};

// Each font dot becomes a block of sx by sy. Bold draws the block again one dot to the right,
// whatever the scale.
void drawGlyph(Canvas& canvas, const Glyph& glyph, int left, int top) {
  const int sx = glyph.style.widthScale, sy = glyph.style.heightScale;
  for (int y = 0; y < font::kGlyphHeight; ++y)
    for (int x = 0; x < font::kGlyphWidth; ++x) {
      if (!font::glyphDot(glyph.code, x, y)) continue;
      canvas.dot(left + x * sx, top + y * sy, sx, sy);
      if (glyph.style.bold) canvas.dot(left + x * sx + 1, top + y * sy, sx, sy);  // double strike
    }
}

// One printed row: glyphs of different heights share the baseline.
void drawGlyphRow(Canvas& canvas, const std::vector<Glyph>& row, Alignment align) {
  // Width and height must be known before drawing: the width places the row for its alignment, the
  // height sets the baseline.
  int width = 0, height = 0;
  for (const auto& glyph : row) {
    width += glyph.width();
    height = std::max(height, glyph.height());
  }
  // Read before the feed, so that the glyphs land in the strip the feed adds.
  const int top = canvas.top();
  canvas.feed(height + kLineGap);
  int left = leftFor(align, width, canvas.width());
  for (const auto& glyph : row) {
    // Shorter glyphs are pushed down to the baseline: beside one of 48 dots, one of 24 starts 24
    // dots lower.
    drawGlyph(canvas, glyph, left, top + height - glyph.height());
    left += glyph.width();
  }
}

// Splits the runs into rows that fit the paper, then draws each row. Text that was never printed
// leaves no mark here, though the preview still lists it.
void drawTextLine(Canvas& canvas, const TextLine& line) {
  if (!line.printed) return;
  std::vector<std::vector<Glyph>> rows(1);
  int rowWidth = 0;
  for (const auto& run : line.runs)
    for (const char c : run.text) {
      const Glyph glyph{static_cast<std::uint8_t>(c), run.style};
      // The second test keeps a glyph wider than the paper from leaving an empty row before it.
      if (rowWidth + glyph.width() > canvas.width() && !rows.back().empty()) {
        rows.emplace_back();  // the printer wraps at the paper edge
        rowWidth = 0;
      }
      rows.back().push_back(glyph);
      rowWidth += glyph.width();
    }
  // Only a line without any text gets here. It still moves the paper, by the height of its first
  // run, so a printed line needs at least one run even when that run is empty.
  if (rows.back().empty()) {
    canvas.feed(font::kGlyphHeight * line.runs.front().style.heightScale + kLineGap);
    return;
  }
  for (const auto& row : rows) drawGlyphRow(canvas, row, line.align);
}

void drawQr(Canvas& canvas, const QrCode& qr) {
  if (const auto modules = detail::qrModules(qr)) {
    // Side in dots, needed for the alignment: 25 modules of 4 dots take 100. The band itself is
    // given modules and a scale.
    const int side = modules->size * qr.moduleSize;
    canvas.band(leftFor(qr.align, side, canvas.width()), modules->size, modules->size, qr.moduleSize,
                qr.moduleSize, [&](int x, int y) { return modules->at(x, y); });
    return;
  }
  const int n = kMissingQrDots;
  // Draws the four edges and both diagonals.
  canvas.band(leftFor(qr.align, n, canvas.width()), n, n, 1, 1, [n](int x, int y) {
    return x == 0 || y == 0 || x == n - 1 || y == n - 1 || x == y || x == n - 1 - y;
  });
}

void drawImage(Canvas& canvas, const RasterImage& image) {
  // Bit 0 of the mode doubles the width and bit 1 the height, so mode 3 doubles both. Alignment
  // uses the doubled width.
  const int sx = (image.mode & 1) ? 2 : 1, sy = (image.mode & 2) ? 2 : 1;
  canvas.band(leftFor(image.align, image.widthDots * sx, canvas.width()), image.widthDots, image.height,
              sx, sy, [&](int x, int y) { return image.dot(x, y); });
}

// A dashed rule; a partial cut leaves the middle joined.
void drawCut(Canvas& canvas, const Cut& cut) {
  canvas.feed(cut.feedBefore + kCutMargin);
  // Taken between the two feeds, so the rule, two dots high, has the margin on both sides.
  const int y = canvas.top(), middle = canvas.width() / 2;
  canvas.feed(2 + kCutMargin);
  for (int x = 0; x < canvas.width(); ++x) {
    // The comparison is strict, so the joined part runs from 23 dots left of the middle to 23 dots
    // right of it.
    const bool bridge = cut.kind == Cut::Kind::Partial && std::abs(x - middle) < kPartialCutBridge;
    // Eight dots on, eight off: x from 0 to 7 is drawn, 8 to 15 is left blank.
    if (!bridge && (x / 8) % 2 == 0) canvas.dot(x, y, 1, 2);
  }
}

}  // namespace

// Events are drawn in order, each one below the last. Kinds not named here, such as a beep or an
// unknown command, take no paper.
Paper renderPaper(const std::vector<Event>& events, int widthDots) {
  Canvas canvas(widthDots);
  for (const auto& event : events) {
    if (const auto* line = std::get_if<TextLine>(&event.detail)) drawTextLine(canvas, *line);
    else if (const auto* qr = std::get_if<QrCode>(&event.detail)) drawQr(canvas, *qr);
    else if (const auto* image = std::get_if<RasterImage>(&event.detail)) drawImage(canvas, *image);
    else if (const auto* feed = std::get_if<Feed>(&event.detail)) canvas.feed(feed->lines * kFeedLineDots);
    else if (const auto* cut = std::get_if<Cut>(&event.detail)) drawCut(canvas, *cut);
  }
  canvas.feed(kFeedLineDots);  // the tear-off margin
  return canvas.take();
}

}  // namespace pantrova::escpos
