/*
 * Turns the JSON of print documents, bills, KOTs, layout settings and regional bitmaps into
 * receipt records, and writes a print document back as JSON. Each reader takes a Reader over one
 * object, fills a plain record field by field and hands nested objects and lists to smaller
 * readers. Missing fields mostly become neutral values, while the checks made here throw, so no
 * half-filled record is returned. Amounts are converted one by one: nothing is summed or compared
 * with another field. The functions share only constant tables and can be called in any order.
 */
#include "receipts_json.h"

#include "number_text.h"
#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/receipts/base64.h"
#include "pantrova/engine/receipts/receipt_formats.h"
#include "pricing_json.h"
#include "totals_json.h"

namespace pantrova::engine::json {
namespace {

// Qualified where a name is also one of the bill totals' (BillLine).
using namespace receipts;

constexpr std::int64_t kMaxWidthChars = 200;

// A missing amount counts as zero; one that toReceiptPaise cannot convert ends in an exception
// through orThrow instead of a wrong figure on paper.
Paise printMoney(const Reader& r, const char* key) {
  const auto rupees = r.optNumber(key);
  return rupees ? internal::orThrow(toReceiptPaise(*rupees)) : Paise{};
}

// Keeps "no price given" apart from a price of zero, which printMoney alone would merge.
std::optional<Paise> optPrintMoney(const Reader& r, const char* key) {
  if (!r.has(key)) return std::nullopt;
  return printMoney(r, key);
}

std::string textOf(const Reader& r, const char* key) { return r.optText(key).value_or(""); }

}  // namespace

// A text is kept as it stands, so "007" keeps its zeros. A number passes through a double, so
// whole numbers beyond 2^53 may lose digits and are better sent as text. A missing key gives an
// empty label; a boolean, list or object is refused.
std::string readLabel(const Reader& r, const char* key) {
  const Json* v = r.find(key);
  if (!v) return "";
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number()) return numberText(v->get<double>());
  throw InputError(r.childPath(key) + " must be a text or a number");
}

namespace {

// An item without a quantity counts as one unit.
MilliQty quantityOf(const Reader& r) {
  return r.has("quantity") ? r.quantity("quantity") : MilliQty::units(1);
}

// Milliseconds as well as ISO text, within years 0 to 9999 like the ISO form.
std::optional<std::int64_t> instantOf(const Reader& r, const char* key) {
  const Json* v = r.find(key);
  if (!v) return std::nullopt;
  constexpr double kYear0 = -62167219200000.0, kYear9999End = 253402300799999.0;
  // The comparison is negated so that NaN, which fails both bounds, is refused too. It has to run
  // before readInstant, which casts the number to a 64-bit integer without a range check. For
  // example 253402300800000, one millisecond past the upper bound, is refused. Texts skip this
  // test and are judged by readInstant's parser.
  if (v->is_number() && !(v->get<double>() >= kYear0 && v->get<double>() <= kYear9999End)) {
    throw InputError(r.childPath(key) + " must be an ISO time");
  }
  return readInstant(r, key);
}

BillHeader readBillHeader(const Reader& r) {
  return BillHeader{textOf(r, "brandName"), textOf(r, "outletName"), textOf(r, "address"),
                    textOf(r, "phone"),     textOf(r, "gstin"),      textOf(r, "fssaiNo")};
}

// The tax amounts and the total are taken from the input, not worked out from the rates, so a line
// whose figures disagree is read as it is.
receipts::BillLine readBillLine(const Reader& r) {
  receipts::BillLine line;
  line.name = textOf(r, "name");
  line.variantName = textOf(r, "variantName");
  line.hsnSacCode = readLabel(r, "hsnSacCode");
  line.quantity = quantityOf(r);
  line.unitPrice = printMoney(r, "unitPrice");
  line.gross = printMoney(r, "gross");
  line.discount = printMoney(r, "discount");
  line.taxableValue = printMoney(r, "taxableValue");
  // A missing rate reads as zero, the same as a rate given as 0.
  line.cgstPct = r.optPercent("cgstPct").value_or(BasisPoints{});
  line.sgstPct = r.optPercent("sgstPct").value_or(BasisPoints{});
  line.vatPct = r.optPercent("vatPct").value_or(BasisPoints{});
  line.cessPct = r.optPercent("cessPct").value_or(BasisPoints{});
  line.cgst = printMoney(r, "cgst");
  line.sgst = printMoney(r, "sgst");
  line.vat = printMoney(r, "vat");
  line.cess = printMoney(r, "cess");
  line.total = printMoney(r, "total");
  line.isNc = r.flag("isNc", false);
  line.parts = r.textList("parts");
  return line;
}

BillPayment readBillPayment(const Reader& r) {
  return BillPayment{textOf(r, "mode"), printMoney(r, "amount")};
}

KotItem readKotItem(const Reader& r) {
  KotItem item;
  item.quantity = quantityOf(r);
  item.name = textOf(r, "name");
  item.regionalName = textOf(r, "regionalName");
  item.variantName = textOf(r, "variantName");
  item.modifiers = r.textList("modifiers");
  item.instructions = textOf(r, "instructions");
  item.seatNumber = readLabel(r, "seatNumber");
  // Items that name no course belong to course 1; a given number is not range-checked here.
  item.courseNumber = r.optInteger("courseNumber").value_or(1);
  item.allergy = r.flag("allergy", false);
  item.allergens = r.textList("allergens");
  item.cancelled = r.flag("cancelled", false);
  // Stays empty when absent, so the layout can tell an unpriced item from a free one.
  item.price = optPrintMoney(r, "price");
  return item;
}

// The style flags of a line, read and written under these keys.
constexpr std::pair<const char*, bool PrintLine::*> kLineFlags[] = {
    {"bold", &PrintLine::bold}, {"large", &PrintLine::large}, {"divider", &PrintLine::divider},
    {"qr", &PrintLine::qr},     {"image", &PrintLine::image}, {"regional", &PrintLine::regional}};

PrintLine readPrintLine(const Reader& r) {
  PrintLine line;
  line.text = textOf(r, "text");
  line.align = alignFrom(textOf(r, "align"));
  // Each flag is assigned even when its key is absent, so the result does not depend on the
  // defaults in PrintLine. A new flag needs just an entry in kLineFlags to be both read and
  // written.
  for (const auto& [key, flag] : kLineFlags) line.*flag = r.flag(key, false);
  return line;
}

// Flags that are off are left out; readPrintLine reads a missing flag as false, so the line
// survives a round trip.
Json writePrintLine(const PrintLine& line) {
  Json out = {{"text", line.text}, {"align", alignName(line.align)}};
  for (const auto& [key, flag] : kLineFlags) {
    if (line.*flag) out[key] = true;
  }
  return out;
}

// Turns an object key into a line index: "12" gives 12, while "", "-1" and "1a" are refused. The
// digit test is needed because std::stoul would accept signs, leading blanks and trailing text.
// Nine digits at most keep the value below 2^32, so stoul cannot overflow.
std::size_t lineIndexOf(const std::string& key, const std::string& path) {
  const bool digits =
      !key.empty() && key.size() <= 9 && key.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) throw InputError(path + " must be named by line indexes, not \"" + key + "\"");
  return static_cast<std::size_t>(std::stoul(key));
}

RegionalBitmap readBitmap(const Reader& r) {
  const auto bytes = receipts::decodeBase64(r.text("base64"));
  if (!bytes) throw InputError(r.childPath("base64") + " is not valid Base64");
  const std::int64_t width = r.integer("width"), height = r.integer("height");
  // The bounds are tested on the 64-bit values, before the casts to int could cut them down. The
  // largest width, 0x7FFF8 = 524280, makes rows of 65535 bytes.
  const bool inRange = width > 0 && height > 0 && width <= 0x7FFF8 && height <= 0xFFFF;
  auto bitmap = inRange ? RegionalBitmap::fromPacked(int(width), int(height), *bytes) : std::nullopt;
  // Sizes out of range and data that fromPacked refuses meet in this one error. A bitmap 10 wide
  // and 3 high needs 2 bytes per row, 6 in all. The call must not return, because the next line
  // dereferences the optional.
  if (!bitmap) r.fail("must hold height rows of ceil(width / 8) bytes");
  // Without the move the bitmap would be copied, since *bitmap is not a plain local variable.
  return std::move(*bitmap);
}

}  // namespace

PrintDocument readPrintDocument(const Reader& r) {
  PrintDocument document;
  const auto width = r.optInteger("widthChars");
  const auto paper = r.optInteger("paperWidthMm");
  // Checked while still 64-bit, because the width is narrowed to int below.
  if (width && (*width < 1 || *width > kMaxWidthChars)) {
    throw InputError(r.childPath("widthChars") + " must be between 1 and " + std::to_string(kMaxWidthChars));
  }
  // A given paper width decides the format. Without one the characters decide: 48 is more than 32
  // and means 80 mm, 32 means 58 mm, and with neither given it is 58 mm as well.
  const PaperFormat format = receipts::paperFormatFor(paper ? *paper : width && *width > 32 ? 80 : 58);
  // A given character count wins over the format's own, even when both widths are sent and do not
  // match. The paper width, in contrast, comes from the format and not straight from the input.
  document.widthChars = width ? static_cast<int>(*width) : format.widthChars;
  document.paperWidthMm = format.paperWidthMm;
  document.lines = readList(r, "lines", readPrintLine);
  document.cut = receipts::cutModeFrom(textOf(r, "cut"));
  document.openDrawer = r.flag("openDrawer", false);
  document.beep = r.flag("beep", false);
  return document;
}

Json writePrintDocument(const PrintDocument& document) {
  // Started as an array so that a document without lines writes [] and not null.
  Json lines = Json::array();
  for (const auto& line : document.lines) lines.push_back(writePrintLine(line));
  return {{"widthChars", document.widthChars}, {"paperWidthMm", document.paperWidthMm},
          {"lines", std::move(lines)},         {"cut", receipts::cutModeName(document.cut)},
          {"openDrawer", document.openDrawer}, {"beep", document.beep}};
}

BillPrintData readBillPrintData(const Reader& r) {
  BillPrintData bill;
  // Without a header object the default BillHeader stays in place.
  if (auto header = r.optObject("header")) bill.header = readBillHeader(*header);
  bill.title = textOf(r, "title");
  bill.invoiceNumber = readLabel(r, "invoiceNumber");
  bill.billedAtMs = instantOf(r, "billedAt");
  bill.zone = textOf(r, "zone");
  bill.orderType = textOf(r, "orderType");
  bill.tableCode = readLabel(r, "tableCode");
  bill.roomNumber = readLabel(r, "roomNumber");
  bill.tokenNumber = readLabel(r, "tokenNumber");
  // Zero stands for a missing guest count.
  bill.pax = r.optInteger("pax").value_or(0);
  bill.waiterName = textOf(r, "waiterName");
  bill.customerName = textOf(r, "customerName");
  bill.customerPhone = readLabel(r, "customerPhone");
  bill.customerGstin = textOf(r, "customerGstin");
  bill.lines = readList(r, "lines", readBillLine);
  bill.subtotal = printMoney(r, "subtotal");
  bill.discountAmount = printMoney(r, "discountAmount");
  bill.discountReason = textOf(r, "discountReason");
  bill.serviceCharge = printMoney(r, "serviceCharge");
  bill.packagingCharge = printMoney(r, "packagingCharge");
  bill.deliveryCharge = printMoney(r, "deliveryCharge");
  bill.chargesCgst = printMoney(r, "chargesCgst");
  bill.chargesSgst = printMoney(r, "chargesSgst");
  bill.totalTax = printMoney(r, "totalTax");
  bill.roundOff = printMoney(r, "roundOff");
  bill.grandTotal = printMoney(r, "grandTotal");
  bill.balanceDue = printMoney(r, "balanceDue");
  bill.tipTotal = printMoney(r, "tipTotal");
  bill.payments = readList(r, "payments", readBillPayment);
  bill.voided = r.flag("voided", false);
  bill.voidReason = textOf(r, "voidReason");
  bill.duplicate = r.flag("duplicate", false);
  bill.reprint = r.flag("reprint", false);
  bill.upiQrPayload = textOf(r, "upiQrPayload");
  bill.eBillUrl = textOf(r, "eBillUrl");
  bill.note = textOf(r, "note");
  return bill;
}

KotPrintData readKotPrintData(const Reader& r) {
  KotPrintData kot;
  kot.stationName = textOf(r, "stationName");
  kot.kotNumber = readLabel(r, "kotNumber");
  kot.orderNumber = readLabel(r, "orderNumber");
  kot.orderType = textOf(r, "orderType");
  kot.tableCode = readLabel(r, "tableCode");
  kot.tokenNumber = readLabel(r, "tokenNumber");
  kot.roomNumber = readLabel(r, "roomNumber");
  kot.pax = r.optInteger("pax").value_or(0);
  kot.waiterName = textOf(r, "waiterName");
  kot.firedByName = textOf(r, "firedByName");
  kot.firedAtMs = instantOf(r, "firedAt");
  kot.zone = textOf(r, "zone");
  kot.nc = r.flag("nc", false);
  kot.reprint = r.flag("reprint", false);
  kot.cancelled = r.flag("cancelled", false);
  kot.notes = textOf(r, "notes");
  kot.items = readList(r, "items", readKotItem);
  return kot;
}

// Reads the switches through a table of member pointers, so a new switch needs a field and one row
// here.
ReceiptTemplate readReceiptTemplate(const Reader& r) {
  static constexpr std::pair<const char*, bool ReceiptTemplate::*> kSwitches[] = {
      {"showLogo", &ReceiptTemplate::showLogo},
      {"showPhone", &ReceiptTemplate::showPhone},
      {"showGstin", &ReceiptTemplate::showGstin},
      {"showFssai", &ReceiptTemplate::showFssai},
      {"printDuplicateBillWatermark", &ReceiptTemplate::printDuplicateBillWatermark},
      {"showOrderTypeAndTable", &ReceiptTemplate::showOrderTypeAndTable},
      {"showWaiterName", &ReceiptTemplate::showWaiterName},
      {"showCustomerDetails", &ReceiptTemplate::showCustomerDetails},
      {"showHsnCode", &ReceiptTemplate::showHsnCode},
      {"showItemDiscount", &ReceiptTemplate::showItemDiscount},
      {"showTaxBreakup", &ReceiptTemplate::showTaxBreakup},
      {"showDynamicUpiQr", &ReceiptTemplate::showDynamicUpiQr},
      {"showFeedbackQr", &ReceiptTemplate::showFeedbackQr},
      {"kotShowPrice", &ReceiptTemplate::kotShowPrice},
      {"kotRegionalNames", &ReceiptTemplate::kotRegionalNames}};
  ReceiptTemplate t;
  // A missing switch is set to false explicitly, whatever default the struct gives it.
  for (const auto& [key, setting] : kSwitches) t.*setting = r.flag(key, false);
  t.logoUrl = textOf(r, "logoUrl");
  t.headerLines = r.textList("headerLines");
  t.footerLines = r.textList("footerLines");
  // The match is exact: "large" or a missing size leaves the large font off.
  t.kotLargeFont = textOf(r, "kotFontSize") == "LARGE";
  return t;
}

// A missing key means no bitmaps, but a value that is not an object is an error. The member names
// are the data here, so the raw object is walked and a Reader is made for each value.
RegionalBitmaps readRegionalBitmaps(const Reader& parent, const char* key) {
  RegionalBitmaps bitmaps;
  const Json* all = parent.find(key);
  if (!all) return bitmaps;
  const std::string path = parent.childPath(key);
  if (!all->is_object()) throw InputError(path + " must be an object");
  for (const auto& [name, value] : all->items()) {
    const std::size_t index = lineIndexOf(name, path);
    // The extended path lets an error in one bitmap name the line it belongs to.
    bitmaps.emplace(index, readBitmap(Reader(value, path + "." + name)));
  }
  return bitmaps;
}

}  // namespace pantrova::engine::json
