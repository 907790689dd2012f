/*
 * Feeds hand-written command bytes to the decoder and compares the result with exact text or event
 * fields. Three tests are tables of jobs whose previews must match to the last character. The
 * other two look at the decoded events themselves, because byte spans, single image dots and the
 * style of each run are easier to pin down there than in the text.
 */
#include <gtest/gtest.h>

#include "escpos_bytes.h"
#include "pantrova/escpos/decoder.h"

using namespace pantrova::escpos;
using namespace escpos_bytes;

namespace {

// The job is a std::string, not a C string, because many commands carry zero bytes.
struct PreviewCase {
  const char* name;
  std::string job;
  std::string preview;
};

// The trace puts the case name into a failure, and EXPECT rather than ASSERT lets the remaining
// cases run after one has failed.
void expectPreviews(const std::vector<PreviewCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(previewOf(c.job), c.preview);
  }
}

}  // namespace

// Some parameters are accepted both as a raw value and as an ASCII digit, so ESC a with '2' means
// right just as 0x02 would. The size byte holds width minus one in its high half and height minus
// one in its low half: 0x10 is 2x1, 0x01 is 1x2, and 0x11 shows as large. Drawer times count in
// steps of 2 ms, so 25 and 250 become 50ms and 500ms. Parameters of zero go through bytes(), since
// a literal would end there.
TEST(Decoder, ReadsEachCommand) {
  expectPreviews({
      {"initialise", ESC + "@", "[init]\n"},
      {"plain line", "Hello\n", "[left] Hello\n"},
      {"empty line", "\n", "[left]\n"},
      {"centre bold", ESC + "a\x01" + ESC + "E\x01" + "TAX INVOICE\n", "[center][bold] TAX INVOICE\n"},
      {"right, in ASCII digit form", ESC + "a2" + "Rs 50\n", "[right] Rs 50\n"},
      {"large", GS + "!\x11" + "KOT 7\n" + GS + bytes({'!', 0}) + "after\n", "[left][large] KOT 7\n[left] after\n"},
      {"other sizes", GS + "!\x10" + "wide\n" + GS + "!\x01" + "tall\n", "[left][size 2x1] wide\n[left][size 1x2] tall\n"},
      {"bold off again", ESC + "E\x01" + "a\n" + ESC + bytes({'E', 0}) + "b\n", "[left][bold] a\n[left] b\n"},
      {"feed", ESC + "d\x04", "[feed 4]\n"},
      {"full cut", GS + bytes({'V', 0}) + GS + "V0", "[cut full]\n[cut full]\n"},
      {"partial cut", GS + bytes({'V', 66, 0}) + GS + "V\x01", "[cut partial]\n[cut partial]\n"},
      {"cut after a feed", GS + bytes({'V', 65, 3}), "[cut full feed 3]\n"},
      {"buzzer", ESC + "B\x03\x02", "[beep 3x2]\n"},
      {"drawer pin 2", ESC + bytes({'p', 0, 25, 250}), "[drawer pin2 50ms/500ms]\n"},
      {"drawer pin 5", ESC + bytes({'p', '1', 50, 100}), "[drawer pin5 100ms/200ms]\n"},
      {"QR", ESC + "a\x01" + qrSequence("upi://pay?pa=a@b", 6), "[center][qr size=6 ec=M] upi://pay?pa=a@b\n"},
      {"QR model 1 level H", GS + bytes({'(', 'k', 4, 0, '1', 'A', '1', 0}) + qrSequence("x", 5, 'H'),
       "[left][qr size=5 ec=H] x\n"},
      {"raster", raster(2, 3, bytes({0xff, 0x00, 0x0f, 0xf0, 0x81, 0x18})), "[left][image 16x3]\n"},
      {"raster double size", raster(1, 1, "\x80", 3), "[left][image 8x1 mode=3]\n"},
  });
}

// Text is buffered until something prints it. A line feed or ESC d does so normally, while a cut,
// a reset or the end of the job leaves the line marked as having no line feed. The buzzer event
// comes out before "abc" because the line becomes an event only once it is finished. Alignment
// belongs to the whole line, but style belongs to a run, so only a style change splits the line.
TEST(Decoder, FollowsThePrinterStateAcrossLines) {
  expectPreviews({
      {"carriage return is ignored", "A\r\nB\r\n", "[left] A\n[left] B\n"},
      {"alignment inside a line waits for the next line",
       "ab" + ESC + "a\x01" + "c\n" + ESC + "a\x01" + "d\n", "[left] abc\n[center] d\n"},
      {"a style change inside a line splits it", "Total " + ESC + "E\x01" + "50" + ESC + bytes({'E', 0}) + "\n",
       "[left] Total {[bold]50}\n"},
      {"initialise resets styles and alignment",
       ESC + "E\x01" + GS + "!\x11" + ESC + "a\x02" + ESC + "@" + "x\n", "[init]\n[left] x\n"},
      {"ESC d prints the buffered text", "abc" + ESC + "d\x02", "[left] abc\n[feed 2]\n"},
      {"text left in the buffer at the end", "abc", "[left] abc [no line feed]\n"},
      {"text a cut overtakes", "abc" + GS + bytes({'V', 0}), "[left] abc [no line feed]\n[cut full]\n"},
      {"a reset drops the buffer", "abc" + ESC + "@", "[left] abc [no line feed]\n[init]\n"},
      {"the buzzer does not end a line", "ab" + ESC + "B\x01\x01" + "c\n", "[beep 1x1]\n[left] abc\n"},
      {"bytes outside ASCII are shown escaped", "\xe2\x82\xb9 a\\b\x7f\n", "[left] \\xe2\\x82\\xb9 a\\\\b\\x7f\n"},
      {"the QR payload stays stored for another print",
       qrSequence("again", 5) + "\n" + GS + bytes({'(', 'k', 3, 0, '1', 'Q', '0'}),
       "[left][qr size=5 ec=M] again\n[left]\n[left][qr size=5 ec=M] again\n"},
  });
}

// After an unknown ESC or GS command, control bytes count as its parameters and printable ones as
// text, so a wrong guess costs no readable output. GS ( commands state their own length and can be
// skipped whole: a length of 3 after a five-byte header makes eight bytes. Long runs list 16 bytes
// and then the total, here 5 + 20 = 25. Offsets count from the start of the job, so a command
// after "ab\n" is at 3.
TEST(Decoder, FlagsWhatItDoesNotUnderstand) {
  expectPreviews({
      {"unknown ESC command and its control parameter", "ab\n" + ESC + "!\x08" + "x\n",
       "[left] ab\n[unknown 0x1b 0x21 0x08 at 3]\n[left] x\n"},
      {"a printable parameter prints as text", ESC + "!0\n", "[unknown 0x1b 0x21 at 0]\n[left] 0\n"},
      {"lone control byte", std::string("\x07", 1) + "a\n", "[unknown 0x07 at 0]\n[left] a\n"},
      {"a prefix before another command keeps that command", ESC + ESC + "@", "[unknown 0x1b at 0]\n[init]\n"},
      {"unknown GS command", GS + bytes({'L', 0, 0}), "[unknown 0x1d 0x4c 0x00 0x00 at 0]\n"},
      {"alignment out of range", ESC + "a\x07", "[unknown 0x1b 0x61 0x07 at 0: invalid parameter]\n"},
      {"size out of range", GS + "!\x88", "[unknown 0x1d 0x21 0x88 at 0: invalid parameter]\n"},
      {"cut mode out of range", GS + "V\x05", "[unknown 0x1d 0x56 0x05 at 0: invalid parameter]\n"},
      {"drawer pin out of range", ESC + "p\x07\x01\x01", "[unknown 0x1b 0x70 0x07 0x01 0x01 at 0: invalid parameter]\n"},
      {"QR print with nothing stored", GS + bytes({'(', 'k', 3, 0, '1', 'Q', '0'}),
       "[unknown 0x1d 0x28 0x6b 0x03 0x00 0x31 0x51 0x30 at 0: nothing to print]\n"},
      {"unknown QR function is skipped whole", GS + bytes({'(', 'k', 3, 0, '1', 'R', '0'}) + "a\n",
       "[unknown 0x1d 0x28 0x6b 0x03 0x00 0x31 0x52 0x30 at 0]\n[left] a\n"},
      {"other two-dimensional symbols are skipped whole", GS + bytes({'(', 'k', 3, 0, '0', 'C', 3}) + "a\n",
       "[unknown 0x1d 0x28 0x6b 0x03 0x00 0x30 0x43 0x03 at 0]\n[left] a\n"},
      {"long unknown runs are shortened", GS + bytes({'(', 'L', 20, 0}) + std::string(20, 'z'),
       "[unknown 0x1d 0x28 0x4c 0x14 0x00 0x7a 0x7a 0x7a 0x7a 0x7a 0x7a 0x7a 0x7a 0x7a 0x7a 0x7a ... (25 bytes) at 0]\n"},
  });
}

TEST(Decoder, EventsKnowWhereTheirBytesAre) {
  const std::string job = ESC + "@" + ESC + "a\x01" + "Hi\n" + ESC + "!" + raster(1, 2, "\x80\x01");
  const auto events = decode(job);
  // ASSERT, because the loop below indexes a table of four spans by event number.
  ASSERT_EQ(events.size(), 4u);
  struct Span {
    std::size_t offset, size;
  };
  // ESC a fills bytes 2 to 4 and yields no event, so the text starts at 5. The GS after ESC !
  // begins a new command and isn't taken as a parameter. The raster has an 8-byte header and 2
  // bytes of dots, which makes 10.
  const Span expected[] = {{0, 2}, {5, 3}, {8, 2}, {10, 10}};
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].offset, expected[i].offset);
    EXPECT_EQ(events[i].size, expected[i].size);
  }
  // With one byte per row and the highest bit leftmost, 0x80 blackens dot 0 of row 0 and 0x01
  // blackens dot 7 of row 1.
  const auto& image = std::get<RasterImage>(events[3].detail);
  EXPECT_EQ(image.widthDots, 8);
  EXPECT_TRUE(image.dot(0, 0));
  EXPECT_FALSE(image.dot(1, 0));
  EXPECT_TRUE(image.dot(7, 1));
  EXPECT_FALSE(image.dot(0, 1));
  EXPECT_FALSE(image.dot(8, 0)) << "outside the image";
}

// Bold ends between A and B while the size stays, so a single line must hold two runs that differ
// in bold alone.
TEST(Decoder, KeepsLineStylesApart) {
  const auto events = decode(ESC + "a\x02" + GS + "!\x11" + ESC + "E\x01" + "A" + ESC + bytes({'E', 0}) + "B\n");
  ASSERT_EQ(events.size(), 1u);
  const auto& line = std::get<TextLine>(events[0].detail);
  EXPECT_EQ(line.align, Alignment::Right);
  EXPECT_EQ(line.text(), "AB");
  ASSERT_EQ(line.runs.size(), 2u);
  EXPECT_TRUE(line.runs[0].style.bold);
  EXPECT_TRUE(line.runs[0].style.large());
  EXPECT_FALSE(line.runs[1].style.bold);
  EXPECT_TRUE(line.runs[1].style.large());
}
