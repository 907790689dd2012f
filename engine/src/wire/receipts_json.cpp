/*
 * Reads the data behind printed bills and kitchen tickets: bill and KOT records, the template's
 * switches and the bitmaps for regional text. Small field readers set the tone, giving blanks or
 * zeros for absent values, and the record readers are built on them. Values of the wrong kind or
 * out of range are refused with an InputError naming the field's path. Some of the field readers
 * are shared through the header, so a change to their defaults reaches other callers too.
 */
#include "receipts_json.h"

#include "bill_line_json.h"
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

// Keeps "no price given" apart from a price of zero, which receiptMoney alone would merge.
std::optional<Paise> optPrintMoney(const Reader& r, const char* key) {
  if (!r.has(key)) return std::nullopt;
  return receiptMoney(r, key);
}

}  // namespace

// The number is taken as rupees and converted by toReceiptPaise; orThrow turns a refused
// conversion into an exception. Absent money skips the conversion and is zero.
Paise receiptMoney(const Reader& r, const char* key) {
  const auto rupees = r.optNumber(key);
  return rupees ? internal::orThrow(toReceiptPaise(*rupees)) : Paise{};
}

std::string receiptText(const Reader& r, const char* key) { return r.optText(key).value_or(""); }

// The default of one unit applies to an absent quantity; a present one goes through the reader's
// own quantity rules.
MilliQty receiptQuantity(const Reader& r) {
  return r.has("quantity") ? r.quantity("quantity") : MilliQty::units(1);
}

// A text is kept exactly as sent, so "007" keeps its zeros, whereas a number goes through
// numberText. Other kinds, such as true or a list, are refused instead of being printed.
std::string readLabel(const Reader& r, const char* key) {
  const auto v = r.field(key);
  if (!v) return "";
  if (v->isString()) return std::string(v->text());
  if (v->isNumber()) return numberText(v->number());
  throw InputError(r.childPath(key) + " must be a text or a number");
}

namespace {

// Milliseconds as well as ISO text, within years 0 to 9999 like the ISO form.
std::optional<std::int64_t> instantOf(const Reader& r, const char* key) {
  const auto v = r.field(key);
  // An absent time is allowed here and returns early, so readInstant's "is missing" error is not
  // reached from this function.
  if (!v) return std::nullopt;
  // The bounds are the first millisecond of year 0 and the last of year 9999, both in UTC. They
  // are narrower than the range readInstant accepts for numbers, which is why the check comes
  // before that call.
  constexpr double kYear0 = -62167219200000.0, kYear9999End = 253402300799999.0;
  // The comparison is written as a negated "in range", so a NaN, which fails both tests, is
  // refused too. Texts skip this check and are parsed by readInstant.
  if (v->isNumber() && !(v->number() >= kYear0 && v->number() <= kYear9999End)) {
    throw InputError(r.childPath(key) + " must be an ISO time");
  }
  return readInstant(r, key);
}

BillHeader readBillHeader(const Reader& r) {
  return BillHeader{receiptText(r, "brandName"), receiptText(r, "outletName"), receiptText(r, "address"),
                    receiptText(r, "phone"),     receiptText(r, "gstin"),      receiptText(r, "fssaiNo")};
}

BillPayment readBillPayment(const Reader& r) {
  return BillPayment{receiptText(r, "mode"), receiptMoney(r, "amount")};
}

KotItem readKotItem(const Reader& r) {
  KotItem item;
  item.quantity = receiptQuantity(r);
  item.name = receiptText(r, "name");
  item.regionalName = receiptText(r, "regionalName");
  item.variantName = receiptText(r, "variantName");
  item.modifiers = r.textList("modifiers");
  item.instructions = receiptText(r, "instructions");
  // Read as a label, so a seat may be a number such as 4 or a text such as "A4".
  item.seatNumber = readLabel(r, "seatNumber");
  // Same default as in the cart: a dish without a course is in course 1.
  item.courseNumber = r.optInteger("courseNumber").value_or(1);
  item.allergy = r.flag("allergy", false);
  item.allergens = r.textList("allergens");
  item.cancelled = r.flag("cancelled", false);
  item.price = optPrintMoney(r, "price");
  return item;
}

std::size_t lineIndexOf(const std::string& key, const std::string& path) {
  // Signs, blanks and empty names are refused here, since stoul would accept "+3" or " 3". Nine
  // digits reach at most 999999999, which fits an unsigned long even at 32 bits, so stoul cannot
  // overflow.
  const bool digits =
      !key.empty() && key.size() <= 9 && key.find_first_not_of("0123456789") == std::string::npos;
  if (!digits) throw InputError(path + " must be named by line indexes, not \"" + key + "\"");
  // Leading zeros vanish, so "7" and "07" name the same line.
  return static_cast<std::size_t>(std::stoul(key));
}

// Decodes the Base64 first, then matches the bytes against the stated size. A bad text and a bad
// size give different errors.
RegionalBitmap readBitmap(const Reader& r) {
  const auto bytes = receipts::decodeBase64(r.text("base64"));
  if (!bytes) throw InputError(r.childPath("base64") + " is not valid Base64");
  const std::int64_t width = r.integer("width"), height = r.integer("height");
  // Compared as 64-bit values before the casts to int, so an oversized number cannot wrap into an
  // acceptable one. The width limit is 524280 dots, or 65535 bytes a row at eight dots a byte, and
  // the height limit is 65535 rows.
  const bool inRange = width > 0 && height > 0 && width <= 0x7FFF8 && height <= 0xFFFF;
  auto bitmap = inRange ? RegionalBitmap::fromPacked(int(width), int(height), *bytes) : std::nullopt;
  // Sizes out of range and byte counts that do not fit end in the same message. For a width of 10
  // and a height of 3, a row takes 2 bytes and the bitmap 6. The dereference below relies on fail
  // not returning.
  if (!bitmap) r.fail("must hold height rows of ceil(width / 8) bytes");
  return std::move(*bitmap);
}

}  // namespace

BillPrintData readBillPrintData(const Reader& r) {
  BillPrintData bill;
  // Without a header object the bill keeps the header of a new BillPrintData.
  if (auto header = r.optObject("header")) bill.header = readBillHeader(*header);
  bill.title = receiptText(r, "title");
  // Invoice, table, room and token numbers and the customer's phone are labels, as callers may
  // send them as JSON numbers.
  bill.invoiceNumber = readLabel(r, "invoiceNumber");
  bill.billedAtMs = instantOf(r, "billedAt");
  bill.zone = receiptText(r, "zone");
  bill.orderType = receiptText(r, "orderType");
  bill.tableCode = readLabel(r, "tableCode");
  bill.roomNumber = readLabel(r, "roomNumber");
  bill.tokenNumber = readLabel(r, "tokenNumber");
  // A missing guest count becomes 0, the same value as a stated zero.
  bill.pax = r.optInteger("pax").value_or(0);
  bill.waiterName = receiptText(r, "waiterName");
  bill.customerName = receiptText(r, "customerName");
  bill.customerPhone = readLabel(r, "customerPhone");
  bill.customerGstin = receiptText(r, "customerGstin");
  // Takes the whole bill, not the list, since readBillLines finds its own key.
  bill.lines = readBillLines(r);
  // The amounts are taken as sent. Nothing here adds them up or compares them with the lines.
  bill.subtotal = receiptMoney(r, "subtotal");
  bill.discountAmount = receiptMoney(r, "discountAmount");
  bill.discountReason = receiptText(r, "discountReason");
  bill.serviceCharge = receiptMoney(r, "serviceCharge");
  bill.packagingCharge = receiptMoney(r, "packagingCharge");
  bill.deliveryCharge = receiptMoney(r, "deliveryCharge");
  bill.chargesCgst = receiptMoney(r, "chargesCgst");
  bill.chargesSgst = receiptMoney(r, "chargesSgst");
  bill.totalTax = receiptMoney(r, "totalTax");
  bill.roundOff = receiptMoney(r, "roundOff");
  bill.grandTotal = receiptMoney(r, "grandTotal");
  bill.balanceDue = receiptMoney(r, "balanceDue");
  bill.tipTotal = receiptMoney(r, "tipTotal");
  bill.payments = readList(r, "payments", readBillPayment);
  bill.voided = r.flag("voided", false);
  bill.voidReason = receiptText(r, "voidReason");
  bill.duplicate = r.flag("duplicate", false);
  bill.reprint = r.flag("reprint", false);
  bill.upiQrPayload = receiptText(r, "upiQrPayload");
  bill.eBillUrl = receiptText(r, "eBillUrl");
  bill.note = receiptText(r, "note");
  return bill;
}

KotPrintData readKotPrintData(const Reader& r) {
  KotPrintData kot;
  kot.stationName = receiptText(r, "stationName");
  kot.kotNumber = readLabel(r, "kotNumber");
  kot.orderNumber = readLabel(r, "orderNumber");
  kot.orderType = receiptText(r, "orderType");
  kot.tableCode = readLabel(r, "tableCode");
  kot.tokenNumber = readLabel(r, "tokenNumber");
  kot.roomNumber = readLabel(r, "roomNumber");
  kot.pax = r.optInteger("pax").value_or(0);
  kot.waiterName = receiptText(r, "waiterName");
  kot.firedByName = receiptText(r, "firedByName");
  // Shares the time rules of a bill's billedAt: milliseconds or ISO text, or empty when absent.
  kot.firedAtMs = instantOf(r, "firedAt");
  kot.zone = receiptText(r, "zone");
  kot.nc = r.flag("nc", false);
  kot.reprint = r.flag("reprint", false);
  kot.cancelled = r.flag("cancelled", false);
  kot.notes = receiptText(r, "notes");
  kot.items = readList(r, "items", readKotItem);
  return kot;
}

ReceiptTemplate readReceiptTemplate(const Reader& r) {
  // Maps each wire name to its member, so the loop below reads every switch alike. A switch added
  // to the template needs an entry here to be read from JSON.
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
  // Assigns even when the key is missing, so false replaces whatever default the struct might give
  // the switch.
  for (const auto& [key, setting] : kSwitches) t.*setting = r.flag(key, false);
  t.logoUrl = receiptText(r, "logoUrl");
  t.headerLines = r.textList("headerLines");
  t.footerLines = r.textList("footerLines");
  // An exact match: "large", another size or no size at all gives the normal font.
  t.kotLargeFont = receiptText(r, "kotFontSize") == "LARGE";
  return t;
}

RegionalBitmaps readRegionalBitmaps(const Reader& parent, const char* key) {
  RegionalBitmaps bitmaps;
  const auto all = parent.field(key);
  // An absent key means no bitmaps, while a value of another kind, such as a list, is an error.
  if (!all) return bitmaps;
  const std::string path = parent.childPath(key);
  if (!all->isObject()) throw InputError(path + " must be an object");
  // A repeated line number keeps its last bitmap.
  all->forEachMember([&](std::string_view name, const JsonField& value) {
    const std::string at = path + "." + std::string(name);
    // Both "7" and "07" lead to index 7, so the later of those two replaces the earlier as well.
    bitmaps.insert_or_assign(lineIndexOf(std::string(name), path), readBitmap(Reader(value, at)));
  });
  return bitmaps;
}

}  // namespace pantrova::engine::json
