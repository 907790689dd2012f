/*
 * Compares printer output byte for byte: textLine and qrLine build lines, documentOf wraps them
 * for a paper width, and encoded runs encodeEscPos and unwraps its result. Expected streams are
 * put together from control codes and text in the same shape: initialise once, then for each copy
 * its lines, a feed, any cut and another initialise. Further tests cover the parts around the
 * encoder, namely the mapping of text to printable characters, the size rules of regional bitmaps,
 * and base64 in both directions.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "pantrova/engine/receipts/base64.h"
#include "pantrova/engine/receipts/escpos_encoder.h"
#include "pantrova/engine/receipts/printer_text.h"

using namespace pantrova::engine;
using namespace pantrova::engine::receipts;

namespace {

// Takes ints so that codes above 127 can be listed without a narrowing error, and appends one at a
// time so that zero bytes are kept, where a C string would end.
std::string bytes(std::initializer_list<int> codes) {
  std::string out;
  for (int code : codes) out += static_cast<char>(code);
  return out;
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// ESC @ resets the printer, ESC d 4 feeds four lines and ESC a 0 aligns left. The expected streams
// below are built from these three.
const std::string kInit = bytes({27, 64});
const std::string kFeed = bytes({27, 100, 4});
const std::string kLeft = bytes({27, 97, 0});

PrintLine textLine(std::string text, Align align = Align::Left) {
  PrintLine line;
  line.text = std::move(text);
  line.align = align;
  return line;
}

// Starts without a cut, so streams hold no cut bytes unless a test sets `cut` on the result.
PrintDocument documentOf(std::vector<PrintLine> lines, int paperWidthMm = 58) {
  return makeDocument(paperFormatFor(paperWidthMm), std::move(lines), CutMode::None);
}

std::string encoded(const PrintDocument& document, int copies = 1, const RegionalBitmaps& bitmaps = {}) {
  auto result = encodeEscPos(document, copies, bitmaps);
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  // The error is read only if the check fails.
  EXPECT_TRUE(result.ok()) << result.error().message;
  return result.ok() ? result.value() : "";
}

// Unprintable characters are counted in UTF-16 units, not bytes: é is two bytes and gives one
// mark, the emoji is four bytes and gives two. A tab turns into a space, but a line feed inside
// the text turns into a mark, so it cannot break the line.
TEST(PrinterText, MapsLookAlikesAndReplacesTheRest) {
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
      {"\u20B91,000 \u2013 2 \u00D7 Naan", "Rs1,000 - 2 x Naan"},
      {"\u2014\u2212 \u2018a\u2019 \u201Cb\u201D \u2022\u00B7", "-- 'a' \"b\" **"},
      {"Tab\there", "Tab here"},
      {"Caf\u00e9", "Caf?"},
      {"\u0928\u092E\u0938\u094D\u0924\u0947", "??????"},  // one mark per UTF-16 unit
      {"\U0001F600.", "??."},
      {"line\nbreak\x7f", "line?break?"},
      {"bad \xff byte", "bad ? byte"},
      {" ~", " ~"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(printerText(c.text), c.printed);
  }
}

// Plain runs are passed a word at a time: a character that needs a stand-in
// must be seen wherever in the word it falls.
TEST(PrinterText, SeesEveryStandInWithinALongPlainRun) {
  // "~" and the space are the last and first plain characters, next to 0x7F and 0x1F, so they show
  // that the range is not cut one short.
  const std::pair<const char*, const char*> specials[] = {
      {"\x7F", "?"}, {"\x1F", "?"}, {"\t", " "}, {"\u00e9", "?"}, {"\u20B9", "Rs"}, {"~", "~"}, {" ", " "}};
  const std::string plain = "Paneer Butter Masala Full 350.00";
  for (const auto& [special, printed] : specials) {
    // `<=` also places the character after the last one: the 32 characters give 33 positions.
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      SCOPED_TRACE(std::string(special) + " at " + std::to_string(at));
      EXPECT_EQ(printerText(plain.substr(0, at) + special + plain.substr(at)),
                plain.substr(0, at) + printed + plain.substr(at));
    }
  }
}

TEST(EscPosEncoder, EmptyDocumentOnlyInitialises) {
  PrintDocument document = documentOf({});
  document.cut = CutMode::Full;
  // Without lines there is nothing to feed or cut, whatever the number of copies or the cut mode.
  EXPECT_EQ(encoded(document, 3), kInit);
  document.beep = true;
  document.openDrawer = true;
  // The buzzer and the drawer do not depend on lines, and each is sent once, not once per copy.
  EXPECT_EQ(encoded(document, 3), kInit + bytes({27, 66, 3, 2}) + bytes({27, 112, 0, 25, 250}));
}

TEST(EscPosEncoder, EncodesEachKindOfLine) {
  PrintLine bold = textLine("Bill", Align::Center);
  bold.bold = true;
  PrintLine large = textLine("TOTAL", Align::Right);
  large.bold = large.large = true;
  PrintLine rule;
  rule.divider = true;
  rule.text = "=";
  // A divider repeats the first character of its text, so "-=" gives 32 dashes.
  PrintLine longRule = rule;
  longRule.text = "-=";
  // The repeat count is in characters before mapping: 32 rupee signs become 64 bytes of "Rs".
  PrintLine rupeeRule = rule;
  rupeeRule.text = "\u20B9";
  PrintLine image = textLine("https://example.test/logo.png", Align::Center);
  image.image = true;
  struct Case {
    const char* name;
    PrintLine line;
    std::string bytes;
  } cases[] = {
      {"plain left", textLine("Dal \u20B9"), kLeft + "Dal Rs\n" + kLeft},
      {"centred bold", bold, bytes({27, 97, 1, 27, 69, 1}) + "Bill\n" + bytes({27, 69, 0}) + kLeft},
      {"right large", large,
       bytes({27, 97, 2, 27, 69, 1, 29, 33, 17}) + "TOTAL\n" + bytes({29, 33, 0, 27, 69, 0}) + kLeft},
      {"divider of its character", rule, std::string(32, '=') + "\n"},
      {"divider of a longer text", longRule, std::string(32, '-') + "\n"},
      {"divider of a two-byte stand-in", rupeeRule, repeated("Rs", 32) + "\n"},
      {"text of the widest stand-ins", textLine("\u20B9\U0001F600\u20B9"), kLeft + "Rs??Rs\n" + kLeft},
      {"image not printed", image, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The image case adds no bytes of its own, yet its document still gets the feed, unlike a
    // document without lines.
    EXPECT_EQ(encoded(documentOf({c.line})), kInit + c.bytes + kFeed + kInit);
  }
}

// Every copy of lines whose printer bytes are as long as their text can be.
TEST(EscPosEncoder, CopiesOfTheLongestLinesAreWhole) {
  PrintLine rupeeRule;
  rupeeRule.divider = true;
  rupeeRule.text = "\u20B9";
  const PrintDocument document =
      documentOf({rupeeRule, textLine(repeated("\u20B9\U0001F600", 200)), rupeeRule}, 80);
  const std::string rule = repeated("Rs", 48) + "\n";
  const std::string copy = rule + kLeft + repeated("Rs??", 200) + "\n" + kLeft + rule + kFeed + kInit;
  EXPECT_EQ(encoded(document, 1), kInit + copy);
  EXPECT_EQ(encoded(document, 5), kInit + repeated(copy, 5));
}

TEST(EscPosEncoder, PrintsEachCopyWithFeedCutAndInitialise) {
  const std::string line = kLeft + "x\n" + kLeft;
  struct Case {
    int requested;
    int printed;
  } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}};
  // Requests are clamped to 1 to 5 copies: -3 and 0 print one, 9 prints five.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    std::string expected = kInit;
    for (int i = 0; i < c.printed; ++i) expected += line + kFeed + kInit;
    EXPECT_EQ(encoded(documentOf({textLine("x")}), c.requested), expected);
  }
}

TEST(EscPosEncoder, CutsBuzzesAndOpensTheDrawerWhereAsked) {
  PrintDocument document = documentOf({textLine("x")});
  document.cut = CutMode::Partial;
  document.beep = true;
  document.openDrawer = true;
  const std::string copy = kLeft + "x\n" + kLeft + kFeed + bytes({29, 86, 66, 0}) + kInit;
  // The buzzer comes once before the first copy and the drawer once after the last, while feed and
  // cut belong to each copy. The feed must come before the cut, so that the last lines are past
  // the blade.
  EXPECT_EQ(encoded(document, 3),
            kInit + bytes({27, 66, 3, 2}) + copy + copy + copy + bytes({27, 112, 0, 25, 250}));
  document.cut = CutMode::Full;
  document.beep = document.openDrawer = false;
  EXPECT_EQ(encoded(document), kInit + kLeft + "x\n" + kLeft + kFeed + bytes({29, 86, 0}) + kInit);
}

std::string qrBytes(const std::string& payload, int moduleSize) {
  // The stored length counts the three bytes 49, 80, 48 ahead of the payload and goes low byte
  // first: 700 bytes give 703, sent as 191 and 2.
  const std::size_t n = payload.size() + 3;
  // In order: centre, choose the model, set the module size, set the error correction, store the
  // payload, print it, then end the line and align left again.
  return bytes({27,          97, 1,  29,         40, 107, 4,   0, 49, 65, 50, 0,  29, 40, 107, 3,
                0,           49, 67, moduleSize, 29, 40,  107, 3, 0,  49, 69, 49, 29, 40, 107, int(n & 0xFF),
                int(n >> 8), 49, 80, 48}) +
         payload + bytes({29, 40, 107, 3, 0, 49, 81, 48, 10, 27, 97, 0});
}

PrintLine qrLine(std::string payload) {
  PrintLine line = textLine(std::move(payload), Align::Center);
  line.qr = true;
  return line;
}

TEST(EscPosEncoder, QrSequenceWithModuleSizeByPaper) {
  const std::string payload = "upi://pay?pa=cafe%40upi&am=10.00";
  EXPECT_EQ(encoded(documentOf({qrLine(payload)}, 58)), kInit + qrBytes(payload, 5) + kFeed + kInit);
  EXPECT_EQ(encoded(documentOf({qrLine(payload)}, 80)), kInit + qrBytes(payload, 6) + kFeed + kInit);
  // The payload goes as UTF-8, unmapped.
  EXPECT_EQ(encoded(documentOf({qrLine("\u20B9")})), kInit + qrBytes("\u20B9", 5) + kFeed + kInit);
}

TEST(EscPosEncoder, QrPayloadLimitIs700Bytes) {
  const std::string longest(700, 'a');
  EXPECT_EQ(encoded(documentOf({qrLine(longest)})), kInit + qrBytes(longest, 5) + kFeed + kInit);
  struct Case {
    const char* name;
    std::string payload;
  } tooLong[] = {{"701 bytes", std::string(701, 'a')}, {"234 rupee signs of 3 bytes", [] {
                                                          std::string s;
                                                          // 234 signs are far fewer than 700 characters but
                                                          // make 702 bytes, so the limit has to count bytes.
                                                          for (int i = 0; i < 234; ++i) s += "\u20B9";
                                                          return s;
                                                        }()}};
  for (const auto& c : tooLong) {
    SCOPED_TRACE(c.name);
    // Called directly, since encoded() would record the expected refusal as a failure. The line
    // before the QR code shows that one bad line refuses the whole document.
    const auto result = encodeEscPos(documentOf({textLine("before"), qrLine(c.payload)}), 1);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, ErrorKind::Range);
    EXPECT_EQ(result.error().message, "QR payload too long");
  }
}

TEST(EscPosEncoder, RegionalLinesPrintTheirBitmapOrNothing) {
  PrintLine regional = textLine("\u092A\u0928\u0940\u0930");
  regional.regional = true;
  // A row of 10 dots is padded to 2 whole bytes, so two rows take 4.
  const auto bitmap = RegionalBitmap::fromPacked(10, 2, bytes({0xFF, 0xC0, 0x80, 0x40}));
  ASSERT_TRUE(bitmap);
  const PrintDocument document = documentOf({regional, textLine("x"), regional});
  const std::string raster = kLeft + bytes({29, 118, 48, 0, 2, 0, 2, 0, 0xFF, 0xC0, 0x80, 0x40});
  const std::string x = kLeft + "x\n" + kLeft;
  // Bitmaps are keyed by line index. Index 2 is the last line; the first has no bitmap and prints
  // nothing, not even marks in place of its text.
  EXPECT_EQ(encoded(document, 1, {{2, *bitmap}}), kInit + x + raster + kFeed + kInit);
  EXPECT_EQ(encoded(document, 1, {}), kInit + x + kFeed + kInit);
}

TEST(RegionalBitmap, MustHoldExactlyItsRows) {
  // 576 dots are 72 bytes a row, and 72 * 36 = 2592 bytes.
  EXPECT_TRUE(RegionalBitmap::fromPacked(576, 36, std::string(72 * 36, '\0')));
  EXPECT_TRUE(RegionalBitmap::fromPacked(1, 1, std::string(1, '\x80')));
  EXPECT_FALSE(RegionalBitmap::fromPacked(10, 2, std::string(3, '\0')));
  EXPECT_FALSE(RegionalBitmap::fromPacked(10, 2, std::string(5, '\0')));
  EXPECT_FALSE(RegionalBitmap::fromPacked(0, 0, ""));
  // The byte count fits the rows here, so the refusal is about the height: 70000 is more than the
  // two bytes for it in the raster command can hold.
  EXPECT_FALSE(RegionalBitmap::fromPacked(8, 70000, std::string(70000, '\0')));
}

TEST(Base64, RoundTripsTheStandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"},
               {"\xfb\xff", "+/8="}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(encodeBase64(c.plain), c.encoded);
    EXPECT_EQ(decodeBase64(c.encoded), std::optional<std::string>(c.plain));
  }
  // Whitespace around the text is ignored; a line break in the middle is refused, as
  // RefusesDamagedText shows.
  EXPECT_EQ(decodeBase64(" Zm9v\r\n"), std::optional<std::string>("foo"));
}

// Digits are written in pairs per 12 bits and three bytes at a time: every
// length and byte value must come back.
TEST(Base64, RoundTripsEveryLengthAndByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (std::size_t length = 0; length <= all.size(); ++length) {
    SCOPED_TRACE(length);
    // Takes the end of `all`, so short inputs hold the high byte values and the full length holds
    // all 256.
    const std::string plain = all.substr(all.size() - length);
    const std::string text = encodeBase64(plain);
    // Each started group of three bytes takes four characters: 3 bytes give 4, 4 bytes give 8.
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
    EXPECT_EQ(decodeBase64(text), std::optional<std::string>(plain));
  }
}

TEST(Base64, RefusesDamagedText) {
  // Covers a line break inside, missing padding, surplus padding, a lone digit (6 bits, less than
  // a byte), a foreign character, and padding in the wrong place.
  for (const char* text : {"Zm9v\nYmFy", "Zm9", "Zm9v=", "Z===", "Zm$v", "=Zm9", "Zg=a"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(decodeBase64(text), std::nullopt);
  }
}

TEST(EscPosEncoder, Base64FormCarriesTheSameBytes) {
  const PrintDocument document = documentOf({textLine("\u20B9 50"), qrLine("upi://pay")});
  const auto text = encodeEscPosBase64(document, 2);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(decodeBase64(text.value()), std::optional<std::string>(encoded(document, 2)));
}

}  // namespace
