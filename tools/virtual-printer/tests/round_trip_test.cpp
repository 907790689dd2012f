// What the engine's encoder writes, the printer reads back line for line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "pantrova/engine/receipts/base64.h"
#include "pantrova/escpos/decoder.h"

using namespace pantrova::escpos;
using nlohmann::json;

namespace {

// A failure prints the engine's own answer. The check is an EXPECT because ASSERT can't be used in
// a function that returns a value.
json callEngine(const std::string& operation, const json& input) {
  const pantrova::engine::SystemTimeZones zones;
  const auto outcome = pantrova::engine::callOperation(operation, input.dump(), zones);
  EXPECT_EQ(outcome.status, pantrova::engine::Outcome::Status::Ok) << outcome.json;
  return json::parse(outcome.json);
}

// Bitmaps are keyed by line index written as text. A missing or undecodable base64 field ends as
// an empty job, which the preview comparison then reports.
std::string encode(const json& document, int copies, const json& bitmaps = json::object()) {
  const json answer = callEngine("encode-escpos", {{"document", document}, {"copies", copies}, {"bitmaps", bitmaps}});
  return pantrova::engine::receipts::decodeBase64(answer.value("base64", "")).value_or("");
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A 16 × 2 dot bitmap as the engine takes it: rows of ceil(width / 8) bytes.
const std::string kBitmapBytes("\xF0\x0F\x81\x18", 4);
// Needs the bytes above to be initialised first, which their order within this file guarantees. At
// 16 dots a row takes 2 bytes, so 2 rows take the 4 given.
const json kBitmap = {{"width", 16}, {"height", 2}, {"base64", pantrova::engine::receipts::encodeBase64(kBitmapBytes)}};

// A paper width of 58 gets 32 characters per line, and any other gets 48.
json documentOf(int paperMm, json lines, const char* cut, bool beep, bool drawer) {
  return {{"widthChars", paperMm == 58 ? 32 : 48}, {"paperWidthMm", paperMm}, {"lines", std::move(lines)},
          {"cut", cut}, {"beep", beep}, {"openDrawer", drawer}};
}

}  // namespace

TEST(RoundTrip, EncodedDocumentsDecodeToTheirLines) {
  // Mixes the kinds of line the encoder treats differently. The rupee sign, dash and
  // multiplication sign in one of them must arrive as "Rs", "-" and "x", because the job carries
  // plain ASCII text there.
  const json lines = json::array({
      {{"text", "TAX INVOICE"}, {"align", "center"}, {"bold", true}},
      {{"text", "KOT 12"}, {"align", "center"}, {"bold", true}, {"large", true}},
      {{"text", "-"}, {"divider", true}},
      {{"text", "="}, {"divider", true}},
      {{"text", "₹1,000 – 2 × Naan"}},
      {{"text", "Balance due 50.00"}, {"align", "right"}, {"bold", true}},
      {{"text", ""}},
      {{"text", "upi://pay?pa=shop@upi&am=50.00"}, {"align", "center"}, {"qr", true}},
      {{"text", "https://cdn.example/logo.png"}, {"image", true}},
      {{"text", "पनीर"}, {"regional", true}},
      {{"text", "दाल"}, {"regional", true}},
      {{"text", "Thank you"}, {"align", "center"}},
  });
  // Index 9 is the first of the two regional lines. The second one and the image line have no
  // bitmap, so they must leave no trace in the preview.
  const json bitmaps = {{"9", kBitmap}};
  // Expected text of one copy, without reset, cut or buzzer. Only the divider length and the QR
  // module size depend on the paper: 32 and 5 at 58 mm, 48 and 6 at 80 mm. The empty centred line
  // after the QR code is the line feed that follows the symbol.
  const auto printed = [](int widthChars, int qrSize) {
    return "[center][bold] TAX INVOICE\n[center][bold][large] KOT 12\n[left] " + std::string(widthChars, '-') +
           "\n[left] " + std::string(widthChars, '=') +
           "\n[left] Rs1,000 - 2 x Naan\n[right][bold] Balance due 50.00\n[left]\n"
           "[center][qr size=" + std::to_string(qrSize) + " ec=M] upi://pay?pa=shop@upi&am=50.00\n[center]\n"
           "[left][image 16x2]\n[center] Thank you\n[feed 4]\n";
  };
  struct Case {
    const char* name;
    json document;
    int copies;
    std::string preview;
  };
  // The buzzer comes once before the first copy and the drawer once after the last, while the cut
  // and the reset repeat with each copy. Asking for 9 copies gives 5. A document without lines
  // prints, feeds and cuts nothing however many copies are asked for, yet buzzer and drawer still
  // act.
  const Case cases[] = {
      {"58 mm, two copies, partial cut, buzzer and drawer", documentOf(58, lines, "PARTIAL", true, true), 2,
       "[init]\n[beep 3x2]\n" + repeated(printed(32, 5) + "[cut partial]\n[init]\n", 2) +
           "[drawer pin2 50ms/500ms]\n"},
      {"80 mm, full cut", documentOf(80, lines, "FULL", false, false), 1,
       "[init]\n" + printed(48, 6) + "[cut full]\n[init]\n"},
      {"no cut", documentOf(80, lines, "NONE", false, false), 1, "[init]\n" + printed(48, 6) + "[init]\n"},
      {"copies clamp to five", documentOf(80, lines, "FULL", false, false), 9,
       "[init]\n" + repeated(printed(48, 6) + "[cut full]\n[init]\n", 5)},
      {"no lines", documentOf(58, json::array(), "FULL", true, true), 3,
       "[init]\n[beep 3x2]\n[drawer pin2 50ms/500ms]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(previewOf(encode(c.document, c.copies, bitmaps)), c.preview);
  }
}

// The preview shows only the size of an image, so the dots have to be compared on the decoded
// event.
TEST(RoundTrip, RegionalBitmapsArriveBitForBit) {
  const json document = documentOf(58, json::array({{{"text", "पनीर"}, {"regional", true}}}), "NONE", false, false);
  const auto events = decode(encode(document, 1, {{"0", kBitmap}}));
  const auto image = std::find_if(events.begin(), events.end(),
                                  [](const Event& e) { return std::holds_alternative<RasterImage>(e.detail); });
  // Stops before the iterator is dereferenced if no image was found; the search is needed because
  // a reset event comes first.
  ASSERT_NE(image, events.end());
  const auto& raster = std::get<RasterImage>(image->detail);
  EXPECT_EQ(std::string(raster.bits.begin(), raster.bits.end()), kBitmapBytes);
  EXPECT_EQ(raster.height, 2);
}

namespace {

// How a document line shows in the preview once printed: the printer's reading
// of the document, written out from the line's own flags.
std::string printedLine(const json& line, const json& document, bool hasBitmap) {
  const std::string text = line.value("text", "");
  const std::string align = "[" + line.value("align", std::string("left")) + "]";
  // The first flag that applies decides, so the order of these checks matters. A regional line
  // without a bitmap prints nothing and doesn't fall through to its text.
  if (line.value("image", false)) return "";
  if (line.value("regional", false)) return hasBitmap ? "[left][image 16x2]\n" : "";
  // A text of exactly one byte is repeated across the line, so "=" at 48 columns gives 48 of them;
  // any other text gives dashes. The line's own alignment is ignored, since a full-width rule
  // starts at the left anyway.
  if (line.value("divider", false))
    return "[left] " + std::string(document["widthChars"].get<int>(), text.size() == 1 ? text[0] : '-') + "\n";
  if (line.value("qr", false)) {
    const int size = document["paperWidthMm"].get<int>() <= 58 ? 5 : 6;
    // The symbol is followed by a line feed, which the preview shows as an empty line of the same
    // alignment.
    return align + "[qr size=" + std::to_string(size) + " ec=M] " + text + "\n" + align + "\n";
  }
  // Marks are joined in the order the preview uses: alignment, bold, large.
  std::string marks = align + (line.value("bold", false) ? "[bold]" : "") + (line.value("large", false) ? "[large]" : "");
  // An empty text adds no space either, so the line is just "[left]" and its line feed.
  return marks + (text.empty() ? "" : " " + text) + "\n";
}

// Describes a single copy with at least one line: the feed and the cut are written without looking
// at the number of lines, whereas an empty document would have neither. The drawer comes after the
// closing reset.
std::string printedDocument(const json& document, const json& bitmaps) {
  std::string out = "[init]\n";
  if (document.value("beep", false)) out += "[beep 3x2]\n";
  const json& lines = document["lines"];
  for (std::size_t i = 0; i < lines.size(); ++i) out += printedLine(lines[i], document, bitmaps.contains(std::to_string(i)));
  out += "[feed 4]\n";
  const std::string cut = document.value("cut", "");
  // Any other value, "NONE" or a missing field included, means that no cut is expected.
  out += cut == "FULL" ? "[cut full]\n" : cut == "PARTIAL" ? "[cut partial]\n" : "";
  out += "[init]\n";
  if (document.value("openDrawer", false)) out += "[drawer pin2 50ms/500ms]\n";
  return out;
}

// The paper width is left out because the test sets it for each case. The amounts agree with each
// other: 350 + 120 = 470, tax of 17.5 + 6 = 23.5, and 0.5 of rounding give 494. Keep them
// consistent when changing a line.
const char* const kBill = R"({
  "bill": {
    "header": {"brandName": "Spice Route", "outletName": "MG Road", "address": "12 MG Road, Bengaluru, 560001",
               "phone": "080 4000 1234", "gstin": "29ABCDE1234F1Z5"},
    "title": "TAX INVOICE", "invoiceNumber": "A/12", "billedAt": "2024-12-25T15:35:00Z", "zone": "Asia/Kolkata",
    "orderType": "Dine in", "tableCode": "T4", "pax": 2, "waiterName": "Ravi",
    "lines": [
      {"name": "Paneer Butter Masala Full", "quantity": 1, "unitPrice": 350, "gross": 350, "taxableValue": 350,
       "cgstPct": 2.5, "sgstPct": 2.5, "cgst": 8.75, "sgst": 8.75, "total": 367.5},
      {"name": "Butter Naan", "quantity": 2, "unitPrice": 60, "gross": 120, "taxableValue": 120,
       "cgstPct": 2.5, "sgstPct": 2.5, "cgst": 3, "sgst": 3, "total": 126}],
    "subtotal": 470, "totalTax": 23.5, "roundOff": 0.5, "grandTotal": 494, "balanceDue": 494,
    "upiQrPayload": "upi://pay?pa=spice@upi&pn=Spice%20Route&am=494.00&cu=INR&tn=Bill%20A%2F12",
    "note": "Thank you"},
  "settings": {"autoCutMode": "PARTIAL", "showTaxBreakup": true, "showDynamicUpiQr": true,
               "showOrderTypeAndTable": true, "showWaiterName": true, "showGstin": true, "showPhone": true,
               "footerLines": ["Visit again"]},
  "openDrawer": true
})";

// One item has a regional name and the other has none, with regional names switched on, so a
// ticket can mix bitmap and text lines.
const char* const kKot = R"({
  "kot": {
    "stationName": "Tandoor", "kotNumber": "7", "orderNumber": "1042", "orderType": "Dine in", "tableCode": "T4",
    "waiterName": "Ravi", "firedByName": "Asha", "firedAt": "2024-12-25T15:35:00Z", "zone": "Asia/Kolkata",
    "items": [
      {"quantity": 2, "name": "Butter Naan", "regionalName": "बटर नान", "modifiers": ["Extra butter"],
       "instructions": "Crisp"},
      {"quantity": 1, "name": "Paneer Tikka", "courseNumber": 2, "allergy": true, "allergens": ["dairy"]}]},
  "settings": {"autoCutMode": "FULL", "kotFontSize": "LARGE", "kotRegionalNames": true},
  "beep": true
})";

}  // namespace

// The engine's layout feeds both sides: it is encoded into the job, and the expected text is
// written out from the same document. A change in the layout therefore doesn't fail here as long
// as the printed job still matches it.
TEST(RoundTrip, LaidOutBillsAndKotsDecodeToTheirLines) {
  struct Case {
    const char* name;
    const char* operation;
    const char* input;
    int paperMm;
  };
  const Case cases[] = {
      {"bill on 80 mm", "bill-layout", kBill, 80},
      {"bill on 58 mm", "bill-layout", kBill, 58},
      {"large KOT on 58 mm", "kot-layout", kKot, 58},
      {"large KOT on 80 mm", "kot-layout", kKot, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json input = json::parse(c.input);
    input["paperWidthMm"] = c.paperMm;
    const json document = callEngine(c.operation, input);
    // Guards against an almost empty layout, with which the comparison below would pass while
    // proving little.
    ASSERT_GT(document["lines"].size(), 10u);
    json bitmaps = json::object();
    // Each regional line gets the same small bitmap, because without one it would print nothing
    // and go untested.
    for (std::size_t i = 0; i < document["lines"].size(); ++i)
      if (document["lines"][i].value("regional", false)) bitmaps[std::to_string(i)] = kBitmap;
    const std::string job = encode(document, 1, bitmaps);
    const std::string expected = printedDocument(document, bitmaps);
    EXPECT_EQ(previewOf(job), expected);
    EXPECT_EQ(previewOf(job).find("[unknown"), std::string::npos);
  }
}
