/*
 * Goes through a print document's lines, has the ones flagged regional drawn as bitmaps, and turns
 * the resulting map into the JSON the encoder takes. Input of the wrong shape is passed over, so a
 * bad line costs only its own bitmap. The line index links the two steps: it keys the map and then
 * becomes the JSON member name.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "pantrova/engine/receipts/base64.h"
#include "pantrova/printing/regional_raster.h"

namespace pantrova::printing {

namespace {

std::string packedBase64(const std::vector<std::uint8_t>& packed) {
  return engine::receipts::encodeBase64(
      std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
}

using Json = nlohmann::json;

constexpr int kDefaultPaperWidthMm = 80;

bool flagSet(const Json& line, const char* key) {
  const auto it = line.find(key);
  // The type check must come first, because get<bool>() throws on another type; a flag sent as
  // "yes" counts as not set.
  return it != line.end() && it->is_boolean() && it->get<bool>();
}

int paperWidthOf(const Json& document) {
  const auto it = document.find("paperWidthMm");
  // A width sent as text, such as "58", is not a number and also gets the default.
  if (it == document.end() || !it->is_number()) return kDefaultPaperWidthMm;
  // Fractional widths only matter against the 58-mm limit.
  return it->get<double>() <= 58 ? 58 : kDefaultPaperWidthMm;
}

}  // namespace

std::map<int, RegionalBitmap> rasteriseRegionalLines(const Json& document) {
  std::map<int, RegionalBitmap> bitmaps;
  if (!document.is_object()) return bitmaps;
  const auto lines = document.find("lines");
  if (lines == document.end() || !lines->is_array()) return bitmaps;
  const int paperWidthMm = paperWidthOf(document);
  for (std::size_t index = 0; index < lines->size(); ++index) {
    const Json& line = (*lines)[index];
    if (!line.is_object() || !flagSet(line, "regional")) continue;
    const auto text = line.find("text");
    if (text == line.end() || !text->is_string()) continue;
    auto bitmap = rasteriseRegionalLine(text->get_ref<const std::string&>(),
                                        flagSet(line, "large"), paperWidthMm);
    // Lines without a bitmap leave gaps in the keys, so the indexes still match the document.
    if (bitmap) bitmaps.emplace(static_cast<int>(index), std::move(*bitmap));
  }
  return bitmaps;
}

Json bitmapsForEncoder(const std::map<int, RegionalBitmap>& bitmaps) {
  Json out = Json::object();
  for (const auto& [index, bitmap] : bitmaps) {
    out[std::to_string(index)] = {{"width", bitmap.widthDots},
                                  {"height", bitmap.rows},
                                  {"base64", packedBase64(bitmap.packed)}};
  }
  return out;
}

}  // namespace pantrova::printing
