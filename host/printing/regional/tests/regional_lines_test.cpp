/*
 * Runs a sample document through the drawing and encoding steps and checks which lines come out,
 * under which index and at what size. The document mixes two drawable regional lines with others
 * that must be passed over, so the tests using it expect exactly the indexes 2 and 3. Those tests
 * need an installed font with Devanagari glyphs; the one with hand-made bitmaps does not.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pantrova/printing/regional_raster.h"
#include "regional_samples.h"

namespace {

using namespace pantrova::printing;
using nlohmann::json;

using testing_raster::kPaneerTikka;

// A KOT-like document: only regional lines that can be drawn get a bitmap.
json kotDocument(json paperWidthMm) {
  json document = {
      {"widthChars", 32},
      {"cut", "PARTIAL"},
      {"lines",
       {
           {{"text", "KOT #12"}, {"large", true}},
           {{"text", "1 x Paneer Tikka"}},
           {{"text", kPaneerTikka}, {"regional", true}},
           {{"text", kPaneerTikka}, {"regional", true}, {"large", true}},
           {{"text", "\uE000"}, {"regional", true}},
           {{"regional", true}},
           {{"text", 5}, {"regional", true}},
           {{"text", kPaneerTikka}, {"regional", false}},
           {{"text", kPaneerTikka}, {"regional", "yes"}},
           {{"text", "-"}, {"divider", true}},
       }},
  };
  // A null argument leaves the width out altogether, which tests the 80-mm default.
  if (!paperWidthMm.is_null()) document["paperWidthMm"] = paperWidthMm;
  return document;
}

TEST(RegionalLines, DrawsOnlyDrawableRegionalLinesKeyedByLineIndex) {
  const struct {
    json paperWidthMm;
    int width;
  } cases[] = {{58, 384}, {80, 576}, {58.5, 576}, {nullptr, 576}, {"58", 576}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paperWidthMm.dump());
    const auto bitmaps = rasteriseRegionalLines(kotDocument(c.paperWidthMm));
    ASSERT_EQ(bitmaps.size(), 2u);
    ASSERT_TRUE(bitmaps.count(2) && bitmaps.count(3));
    EXPECT_EQ(bitmaps.at(2).widthDots, c.width);
    EXPECT_EQ(bitmaps.at(2).rows, 37);
    EXPECT_EQ(bitmaps.at(3).widthDots, c.width);
    EXPECT_EQ(bitmaps.at(3).rows, 50);
    const int paperWidthMm = c.width == 384 ? 58 : 80;
    // Comparing with a direct call shows that the size flag and the paper width reached the
    // drawing code.
    EXPECT_EQ(bitmaps.at(2), rasteriseRegionalLine(kPaneerTikka, false, paperWidthMm));
    EXPECT_EQ(bitmaps.at(3), rasteriseRegionalLine(kPaneerTikka, true, paperWidthMm));
  }
}

TEST(RegionalLines, MalformedDocumentsGiveNoBitmaps) {
  // In turn: null, an array in place of the object, a number as the lines, lines that are not
  // objects, and no lines at all.
  const json documents[] = {
      nullptr,
      json::array({{{"text", kPaneerTikka}, {"regional", true}}}),
      {{"lines", 3}},
      {{"lines", {"पनीर", 7, nullptr}}},
      json::object(),
  };
  for (const auto& document : documents) {
    SCOPED_TRACE(document.dump());
    EXPECT_TRUE(rasteriseRegionalLines(document).empty());
  }
}

TEST(RegionalLines, EncoderInputCarriesSizeAndBase64Bits) {
  // Nine dots need two bytes a row, so the first bitmap's two rows take four bytes.
  const std::map<int, RegionalBitmap> bitmaps{
      {3, {9, 2, {0xFF, 0x80, 0x01, 0x00}}},
      {12, {8, 1, {0xA5}}},
  };
  const json expected = {
      {"3", {{"width", 9}, {"height", 2}, {"base64", "/4ABAA=="}}},
      {"12", {{"width", 8}, {"height", 1}, {"base64", "pQ=="}}},
  };
  EXPECT_EQ(bitmapsForEncoder(bitmaps), expected);
  EXPECT_EQ(bitmapsForEncoder({}), json::object());
}

TEST(RegionalLines, EncoderInputForADrawnDocument) {
  const auto encoded = bitmapsForEncoder(rasteriseRegionalLines(kotDocument(80)));
  ASSERT_TRUE(encoded.contains("2") && encoded.contains("3"));
  EXPECT_EQ(encoded.size(), 2u);
  EXPECT_EQ(encoded["3"]["width"], 576);
  EXPECT_EQ(encoded["3"]["height"], 50);
  // 72 bytes a row, 50 rows, in whole Base64 groups.
  EXPECT_EQ(encoded["3"]["base64"].get<std::string>().size(), (72u * 50 + 2) / 3 * 4);
}

}  // namespace
