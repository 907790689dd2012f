#pragma once
// Regional-script receipt lines drawn as raster bitmaps, for printers whose
// character set lacks those scripts. The encoder prints these bitmaps in place
// of the lines; a line without one is skipped.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pantrova::printing {

// Rows top to bottom, bytesPerRow() bytes each; the leftmost dot is the
// highest bit of its byte and a set bit prints black.
struct RegionalBitmap {
  int widthDots = 0;
  int rows = 0;
  std::vector<std::uint8_t> packed;

  int bytesPerRow() const { return (widthDots + 7) / 8; }
  bool operator==(const RegionalBitmap&) const = default;
};

// Print-head width in dots: 384 up to 58-mm paper, else 576.
int printHeadDots(int paperWidthMm);
// Canvas height for a line: ceil(font px × 1.35) + 4.
int regionalLineRows(bool large);

// Draws one line black on white at the left edge, squeezed to the head width
// when longer. None when no installed font can draw every character, when
// there is nothing to draw (empty or blank text) or when drawing fails.
std::optional<RegionalBitmap> rasteriseRegionalLine(std::string_view utf8Text, bool large,
                                                    int paperWidthMm);

// Every regional line of a print document ({paperWidthMm, lines: [{text,
// regional, large}]}) that could be drawn, keyed by its index in `lines`.
std::map<int, RegionalBitmap> rasteriseRegionalLines(const nlohmann::json& document);

// The encoder's `bitmaps` input: {"<index>": {"width", "height", "base64"}}.
nlohmann::json bitmapsForEncoder(const std::map<int, RegionalBitmap>& bitmaps);

}  // namespace pantrova::printing
