// The paper image: what a print head would put where.
#include <gtest/gtest.h>

#include "escpos_bytes.h"
#include "pantrova/escpos/paper.h"
#include "qr_symbol.h"

using namespace pantrova::escpos;
using namespace escpos_bytes;

namespace {

struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1 when blank
  // Both edges belong to the box, so ink from dot 3 to dot 5 is 3 wide.
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Rows are visited from the top, so the first inked row is the top and the latest one the bottom.
// Columns start over in each row and therefore need a minimum and a maximum.
Box inkBox(const Paper& paper) {
  Box box;
  for (int y = 0; y < paper.height; ++y)
    for (int x = 0; x < paper.widthDots; ++x)
      if (paper.black(x, y)) {
        // The first black dot is taken as it is, because a minimum with the blank marker -1 would
        // stay at -1.
        box.left = box.left < 0 ? x : std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = box.top < 0 ? y : box.top;
        box.bottom = y;
      }
  return box;
}

// Adding the dots up gives the number of black ones as long as a dot is stored as 0 or 1.
int inkCount(const Paper& paper) {
  int count = 0;
  for (const auto dot : paper.dots) count += dot;
  return count;
}

Paper print(const std::string& job, int width = kPaper80Dots) { return renderPaper(decode(job), width); }

}  // namespace

TEST(Paper, FullLinesFitBothPaperWidthsAndLongerOnesWrap) {
  struct Case {
    const char* name;
    int paper;
    std::string job;
    int rows;
  };
  const Case cases[] = {
      {"48 characters on 80 mm", kPaper80Dots, std::string(48, 'W') + "\n", 1},
      {"49 characters on 80 mm", kPaper80Dots, std::string(49, 'W') + "\n", 2},
      {"32 characters on 58 mm", kPaper58Dots, std::string(32, 'W') + "\n", 1},
      {"33 characters on 58 mm", kPaper58Dots, std::string(33, 'W') + "\n", 2},
      {"24 large characters on 80 mm", kPaper80Dots, GS + "!\x11" + std::string(24, 'W') + "\n", 1},
      {"25 large characters on 80 mm", kPaper80Dots, GS + "!\x11" + std::string(25, 'W') + "\n", 2},
  };
  // Heights are measured from sample prints instead of being written down, so the test survives a
  // change of font or margins. Subtracting the height of an empty job leaves what one line adds.
  const int blank = print("").height;
  const int pitch = print("W\n").height - blank;
  const int largePitch = print(GS + "!\x11" + "W\n").height - blank;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Paper paper = print(c.job, c.paper);
    const Box box = inkBox(paper);
    EXPECT_EQ(paper.widthDots, c.paper);
    EXPECT_GT(box.width(), c.paper * 9 / 10) << "the text spans the paper";
    // Byte 0x11 occurs only in the cases that set the large size, so finding it tells which line
    // height to expect.
    const bool large = c.job.find('\x11') != std::string::npos;
    EXPECT_EQ(paper.height, blank + c.rows * (large ? largePitch : pitch));
  }
}

TEST(Paper, AlignmentBoldAndSizeShowOnThePaper) {
  const Box left = inkBox(print("TOTAL\n"));
  const Box center = inkBox(print(ESC + "a\x01" + "TOTAL\n"));
  const Box right = inkBox(print(ESC + "a\x02" + "TOTAL\n"));
  EXPECT_LT(left.left, 12);
  // The sum of both edges is twice the middle, so it is compared with the full width; a tolerance
  // of 12 allows the text to sit 6 dots off centre.
  EXPECT_NEAR(center.left + center.right, kPaper80Dots, 12) << "centred";
  EXPECT_GT(right.right, kPaper80Dots - 12);

  // Bold must add more than a quarter to the ink. Counting dots leaves open how the strokes get
  // thicker.
  EXPECT_GT(inkCount(print(ESC + "E\x01" + "TOTAL\n")), inkCount(print("TOTAL\n")) * 5 / 4);
  const Box large = inkBox(print(GS + "!\x11" + "TOTAL\n"));
  // The same word at double size must double exactly, which holds only if dots are repeated and
  // not redrawn in another shape.
  EXPECT_EQ(large.width(), 2 * left.width());
  EXPECT_EQ(large.height(), 2 * left.height());
}

TEST(Paper, RasterImagesAreDrawnBitForBit) {
  const std::string bits = bytes({0xF0, 0x0F, 0x81, 0x00, 0xAA, 0x55});
  for (const Alignment align : {Alignment::Left, Alignment::Center, Alignment::Right}) {
    SCOPED_TRACE(static_cast<int>(align));
    // Relies on the Alignment values being the numbers that ESC a takes.
    const std::string job = ESC + bytes({'a', static_cast<int>(align)}) + raster(2, 3, bits);
    const Paper paper = print(job);
    const auto events = decode(job);
    const auto& image = std::get<RasterImage>(events.front().detail);
    // The image is 16 dots wide, so centring leaves half of the remaining width on its left.
    const int left = align == Alignment::Left ? 0 : align == Alignment::Center ? (kPaper80Dots - 16) / 2 : kPaper80Dots - 16;
    // Covers the full paper width, so stray ink beside the image fails too. The range test comes
    // first and keeps dot() from being asked about columns outside the image. Row 0 of the paper
    // must already be row 0 of the image.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < kPaper80Dots; ++x)
        ASSERT_EQ(paper.black(x, y), x >= left && x < left + 16 && image.dot(x - left, y)) << x << "," << y;
  }
}

TEST(Paper, QrCodesAreReencodedAtTheModuleSizeSent) {
  const std::string payload = "upi://pay?pa=shop@upi&pn=Shop&am=10.00&cu=INR&tn=Bill%2012";
  QrCode qr;
  qr.payload = payload;
  // Has to match the default level of qrSequence, or the two symbols would differ.
  qr.errorLevel = 'M';
  // The expected modules come straight from the payload, so the print can be checked without a
  // stored picture.
  const auto modules = pantrova::escpos::detail::qrModules(qr);
  ASSERT_TRUE(modules);
  for (const int size : {5, 6}) {
    SCOPED_TRACE(size);
    const Paper paper = print(ESC + "a\x01" + qrSequence(payload, size), kPaper58Dots);
    // The corner patterns of a QR code reach all four of its edges, so the ink box is the whole
    // symbol without its quiet margin.
    const Box box = inkBox(paper);
    EXPECT_EQ(box.width(), modules->size * size);
    EXPECT_EQ(box.height(), modules->size * size);
    EXPECT_NEAR(box.left + box.right, kPaper58Dots, size) << "centred";
    // Samples the middle of each module: at size 5, module 2 is read 2 * 5 + 2 = 12 dots from the
    // edge.
    for (int y = 0; y < modules->size; ++y)
      for (int x = 0; x < modules->size; ++x)
        ASSERT_EQ(paper.black(box.left + x * size + size / 2, box.top + y * size + size / 2), modules->at(x, y));
  }
}

TEST(Paper, FeedsAndCutsTakePaperWhileUnprintedBytesLeaveNone) {
  // The height of an empty job is the baseline, so fixed margins don't count as fed paper.
  const int blank = print("").height;
  EXPECT_GT(print(ESC + "d\x04").height, blank + 100) << "four lines of paper";
  EXPECT_GT(inkCount(print(GS + bytes({'V', 0}))), 0) << "the cut is marked";
  EXPECT_GT(inkCount(print(GS + bytes({'V', 0}))), inkCount(print(GS + bytes({'V', 66, 0})))) << "a partial cut leaves a bridge";
  // Without a line feed the text never leaves the printer's buffer, so it must not show as ink.
  EXPECT_EQ(inkCount(print("no line feed")), 0);
  EXPECT_EQ(inkCount(print(ESC + "!" + ESC + "B\x03\x02")), 0);
}
