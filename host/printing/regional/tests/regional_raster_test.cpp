/*
 * Draws real text with the installed fonts and inspects the dots, so it needs fonts covering
 * Devanagari, the other scripts used and the rupee sign. Glyph shapes differ between fonts, so the
 * checks use the box around the ink and a count of inked runs, with some tolerance, rather than
 * fixed bitmaps. Text that cannot be drawn must give no bitmap at all, not a partly drawn line.
 */
#include "pantrova/printing/regional_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "raster_inspection.h"
#include "regional_samples.h"

namespace {

using namespace pantrova::printing;
using testing_raster::inkBox;

using testing_raster::kPaneerTikka;

// The heights follow from the font size: 24 px gives 32.4, rounded up to 33, plus 4 = 37 rows; 34
// px gives 45.9, so 46 + 4 = 50. Paper of 59 mm is the first whole width to get the wide head.
TEST(RegionalRaster, CanvasFollowsPaperWidthAndTextSize) {
  const struct {
    int paperWidthMm;
    bool large;
    int width;
    int rows;
  } cases[] = {
      {58, false, 384, 37}, {59, false, 576, 37}, {80, false, 576, 37},
      {80, true, 576, 50},  {58, true, 384, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.paperWidthMm) + (c.large ? " mm large" : " mm"));
    const auto bitmap = rasteriseRegionalLine(kPaneerTikka, c.large, c.paperWidthMm);
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->widthDots, c.width);
    EXPECT_EQ(bitmap->rows, c.rows);
    // Both head widths are multiples of 8, so the plain division is exact: 48 or 72 bytes a row.
    EXPECT_EQ(bitmap->packed.size(), static_cast<std::size_t>(c.width / 8 * c.rows));

    const auto ink = inkBox(*bitmap);
    ASSERT_TRUE(ink.any()) << "no black dots";
    EXPECT_LE(ink.left, 4) << "text starts at the left edge";
    EXPECT_LT(ink.right, c.width / 2) << "a short text is not stretched";
    const int marginAbove = ink.top;
    // The last row has index rows - 1, so ink touching it leaves a margin of 0.
    const int marginBelow = c.rows - 1 - ink.bottom;
    EXPECT_NEAR(marginAbove, marginBelow, 2) << "vertically centred";
  }
}

TEST(RegionalRaster, LargeTextIsTallerAndWider) {
  const auto normal = rasteriseRegionalLine(kPaneerTikka, false, 80);
  const auto large = rasteriseRegionalLine(kPaneerTikka, true, 80);
  ASSERT_TRUE(normal && large);
  const auto normalInk = inkBox(*normal);
  const auto largeInk = inkBox(*large);
  EXPECT_GT(largeInk.height(), normalInk.height());
  EXPECT_GT(largeInk.width(), normalInk.width());
}

TEST(RegionalRaster, LongTextIsSqueezedToTheHeadWidth) {
  // About 800 dots at full width: clipped rather than squeezed, the last words
  // would be missing.
  constexpr int kWords = 16;
  std::string longText = "पनीर";
  // Starts at 1 because the first word is already there; the text then has kWords words and no
  // trailing space.
  for (int i = 1; i < kWords; ++i) longText += " पनीर";
  for (const int paperWidthMm : {58, 80}) {
    SCOPED_TRACE(paperWidthMm);
    const auto bitmap = rasteriseRegionalLine(longText, false, paperWidthMm);
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->widthDots, printHeadDots(paperWidthMm));
    EXPECT_EQ(bitmap->rows, 37);
    const auto ink = inkBox(*bitmap);
    EXPECT_LE(ink.left, 4);
    // The squeeze fits the text's logical width to the head, not its ink, so the last letter may
    // end a few dots short of the edge.
    EXPECT_GE(ink.right, bitmap->widthDots - 12);
    // A gap of two blank columns separates words, while a single blank column inside a word does
    // not split it.
    EXPECT_EQ(testing_raster::inkRuns(*bitmap, 2), kWords) << "every word is on the canvas";
  }
}

TEST(RegionalRaster, OtherIndianScriptsAndLatinAreDrawn) {
  const char* texts[] = {"பனீர் டிக்கா", "পনির টিক্কা", "ಪನೀರ್ ಟಿಕ್ಕಾ", "Paneer Tikka ₹250"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto bitmap = rasteriseRegionalLine(text, false, 80);
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_TRUE(inkBox(*bitmap).any());
  }
}

TEST(RegionalRaster, NoBitmapWhenTheLineCannotBeDrawn) {
  // The explicit lengths matter: the truncated case drops the last byte of a three-byte character,
  // and the NUL case would end at the NUL if built from a plain literal. Both fail the UTF-8 check
  // before anything is drawn, whereas empty and blank text are refused for having no ink.
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"private-use character", "\uE000"},
      {"supplementary private-use character", "\U000F0000"},
      {"one undrawable character among drawable ones", kPaneerTikka + " \uE000"},
      {"invalid UTF-8", "\xFF\xFE"},
      {"truncated UTF-8 sequence", std::string(kPaneerTikka, 0, kPaneerTikka.size() - 1)},
      {"line break (one printed line only)", "पनीर\nटिक्का"},
      {"embedded NUL", std::string("पनीर\0टिक्का", sizeof("पनीर\0टिक्का") - 1)},
      {"empty text", ""},
      {"only spaces", "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(rasteriseRegionalLine(c.text, false, 80).has_value());
  }
}

}  // namespace
