/*
 * Reads bills, orders, invoices and drafts from JSON and writes their totals back as text. The
 * readers are layered: small ones for lines, discounts and amounts feed those for whole records.
 * Stored orders get firm defaults, while drafts keep some choices unset so that later code can
 * tell "not chosen" from "off". The writers emit keys in a fixed sequence by hand, and both bill
 * answers share one function for the common members. Time parsing also lives here and is used by
 * the receipt readers.
 */
#include "totals_json.h"

#include <cmath>

#include "money_json.h"
#include "offers_json.h"
#include "pricing_json.h"

namespace pantrova::engine::json {
namespace {

// Quantity and unit price are read without a fallback, while modifiers default to zero. A line
// without a tax object keeps the tax group of a new BillLine.
engine::BillLine readBillLine(const Reader& r) {
  engine::BillLine line;
  line.id = r.optText("id").value_or("");
  line.quantity = r.quantity("quantity");
  line.unitPrice = r.money("unitPrice");
  line.modifiersTotal = r.moneyOr("modifiersTotal", Paise{});
  if (auto tax = r.optObject("tax")) line.tax = readTaxGroup(*tax);
  line.isNc = r.flag("isNc", false);
  line.itemDiscount = readOptDiscount(r, "itemDiscount");
  // Missing means discountable, so a line has to opt out explicitly.
  line.discountable = r.flag("discountable", true);
  return line;
}

// Writes one complete object, opened and closed here, whereas the function below leaves both to
// its caller.
void writeBillLine(JsonWriter& out, const BillLineTotals& l) {
  out.beginObject().key("id").text(l.id).key("gross").money(l.gross).key("discount").money(l.discount);
  out.key("taxableValue").money(l.taxableValue).key("cgst").money(l.cgst).key("sgst").money(l.sgst);
  out.key("vat").money(l.vat).key("cess").money(l.cess).key("total").money(l.total).endObject();
}

// The bill totals' members, inside an object the caller opened.
void writeBillTotalsMembers(JsonWriter& out, const BillTotals& t) {
  out.key("lines").beginArray();
  for (const auto& l : t.lines) writeBillLine(out, l);
  out.endArray();
  out.key("itemsGross").money(t.itemsGross).key("discountTotal").money(t.discountTotal);
  out.key("serviceCharge").money(t.serviceCharge).key("packagingCharge").money(t.packagingCharge);
  out.key("deliveryCharge").money(t.deliveryCharge);
  // This object holds the tax on charges. The taxBreakdown that follows is separate and also
  // carries vat and cess.
  out.key("chargesTax").beginObject().key("cgst").money(t.chargesTax.cgst).key("sgst").money(t.chargesTax.sgst);
  out.endObject();
  out.key("taxBreakdown").beginObject().key("cgst").money(t.taxBreakdown.cgst).key("sgst").money(t.taxBreakdown.sgst);
  out.key("vat").money(t.taxBreakdown.vat).key("cess").money(t.taxBreakdown.cess).endObject();
  out.key("totalTax").money(t.totalTax).key("roundOff").money(t.roundOff).key("grandTotal").money(t.grandTotal);
}

// Gives three states: unset, true and false. Using flag alone would turn "not stated" into false.
std::optional<bool> optFlag(const Reader& r, const char* key) {
  if (!r.has(key)) return std::nullopt;
  return r.flag(key, false);
}

// Absence gives an empty result, but a time that is present and unreadable still throws in
// readInstant.
std::optional<std::int64_t> optInstant(const Reader& r, const char* key) {
  if (!r.has(key)) return std::nullopt;
  return readInstant(r, key);
}

// The amounts of a bill under the names of an invoice (or of an order's `totals`,
// which names the items' gross and the discount its own way).
BillAmounts readAmounts(const Reader& r, const char* subtotalKey, const char* discountKey) {
  BillAmounts a;
  a.subtotal = r.moneyOr(subtotalKey, Paise{});
  a.discount = r.moneyOr(discountKey, Paise{});
  a.serviceCharge = r.moneyOr("serviceCharge", Paise{});
  a.packaging = r.moneyOr("packagingCharge", Paise{});
  a.delivery = r.moneyOr("deliveryCharge", Paise{});
  // Without a breakdown the four taxes keep the values of a new BillAmounts; within one, each
  // missing tax is zero.
  if (auto tax = r.optObject("taxBreakdown")) {
    a.cgst = tax->moneyOr("cgst", Paise{});
    a.sgst = tax->moneyOr("sgst", Paise{});
    a.vat = tax->moneyOr("vat", Paise{});
    a.cess = tax->moneyOr("cess", Paise{});
  }
  a.roundOff = r.moneyOr("roundOff", Paise{});
  a.grandTotal = r.moneyOr("grandTotal", Paise{});
  return a;
}

LockedDiscounts readLockedDiscounts(const Reader& item) {
  LockedDiscounts locked;
  // Each locked discount stays tied to its offer's id, and the manual part is kept apart from
  // them. An entry has to carry both id and amount, as neither has a fallback.
  for (const auto& o : item.list("offerDiscounts"))
    locked.offers.push_back({o.text("offerId"), o.money("amount")});
  locked.manual = item.moneyOr("manualDiscount", Paise{});
  return locked;
}

OrderItem readOrderItem(const Reader& r) {
  OrderItem item;
  item.id = r.optText("id").value_or("");
  item.menuItemId = r.optText("menuItemId").value_or("");
  item.quantity = r.quantity("quantity");
  item.unitPrice = r.money("unitPrice");
  item.modifiersTotal = r.moneyOr("modifiersTotal", Paise{});
  // An item without a status counts as active, and any text other than "ACTIVE" makes it inactive.
  item.active = r.optText("status").value_or("ACTIVE") == "ACTIVE";
  // Empty when the item names no invoice, which keeps that case distinct from an id.
  item.invoiceId = r.optText("invoiceId");
  item.isNc = r.flag("isNc", false);
  item.isRefill = r.flag("isRefill", false);
  item.isLiquor = r.flag("isLiquor", false);
  item.taxGroupId = r.optText("taxGroupId");
  item.locked = readLockedDiscounts(r);
  item.createdAtMs = optInstant(r, "createdAt");
  return item;
}

// The three lists are independent and keep the order they arrive in. Label and amount of an
// applied offer may be missing; the reason of a refused code has no fallback.
CloudOffers readCloudOffers(const Reader& r) {
  CloudOffers offers;
  for (const auto& a : r.list("applied")) {
    offers.applied.push_back({a.text("offerId"), a.optText("label").value_or(""),
                              a.moneyOr("amount", Paise{}), a.optText("code")});
  }
  for (const auto& c : r.list("refused")) offers.refused.push_back({c.text("code"), c.text("reason")});
  for (const auto& h : r.list("hints")) offers.hints.push_back(h.text("text"));
  return offers;
}

OrderDiscount readOrderDiscount(const Reader& r) {
  // The discount itself, the coupon code and the cap all sit side by side in the same object, so
  // readDiscount gets r and not a child of it.
  return OrderDiscount{readDiscount(r), r.optText("couponCode"), r.optPercent("maxPct")};
}

OfflineLine readOfflineLine(const Reader& r) {
  OfflineLine line;
  line.id = r.optText("id").value_or("");
  line.menuItemId = r.optText("menuItemId").value_or("");
  line.categoryId = r.optText("categoryId");
  line.quantity = r.quantity("quantity");
  line.unitPrice = r.money("unitPrice");
  line.modifiers = readList(r, "modifiers", readModifier);
  if (auto tax = r.optObject("tax")) line.tax = readTaxGroup(*tax);
  // The line's own taxGroupId wins over the id inside tax. With taxGroupId "g2" and tax.id "g1"
  // the result is "g2"; without the former it stays "g1". This has to follow the tax read above,
  // which would overwrite the id.
  line.tax.id = r.optText("taxGroupId").value_or(line.tax.id);
  line.packagingCharge = r.moneyOr("packagingCharge", Paise{});
  line.isLiquor = r.flag("isLiquor", false);
  line.createdAtMs = optInstant(r, "createdAt");
  return line;
}

}  // namespace

ChargesTaxRates readChargesTax(const std::optional<Reader>& in) {
  ChargesTaxRates rates;
  // No object at all leaves the rates of a new ChargesTaxRates, while an object with one rate
  // missing sets that one to zero.
  if (!in) return rates;
  rates.cgst = in->optPercent("cgstPct").value_or(BasisPoints{});
  rates.sgst = in->optPercent("sgstPct").value_or(BasisPoints{});
  return rates;
}

// The order discount and the service charge percentage stay optional, while absent packaging and
// delivery charges are zero.
BillInput readBillInput(const Reader& in) {
  BillInput bill;
  for (const auto& line : in.list("lines")) bill.lines.push_back(readBillLine(line));
  bill.orderDiscount = readOptDiscount(in, "orderDiscount");
  bill.serviceChargePct = in.optPercent("serviceChargePct");
  bill.packagingCharge = in.moneyOr("packagingCharge", Paise{});
  bill.deliveryCharge = in.moneyOr("deliveryCharge", Paise{});
  bill.chargesTax = readChargesTax(in.optObject("chargesTax"));
  bill.rounding = roundOffModeFrom(in.optText("rounding"));
  return bill;
}

std::string writeBillTotals(const BillTotals& t) {
  // The members are written without their braces, so the object has to be opened before that call
  // and closed after it.
  JsonWriter out;
  out.beginObject();
  writeBillTotalsMembers(out, t);
  out.endObject();
  return out.take();
}

std::int64_t readInstant(const Reader& r, const char* key) {
  const auto v = r.field(key);
  // Milliseconds within the range a JavaScript Date holds; beyond it the cast would be undefined.
  constexpr double kMaxInstantMs = 8.64e15;
  // A NaN fails this comparison and so never reaches the cast. Numbers outside the range fall
  // through to the error at the end.
  if (v && v->isNumber() && std::fabs(v->number()) <= kMaxInstantMs) {
    // The cast drops fractions towards zero: 1500.9 becomes 1500 and -1500.9 becomes -1500.
    return static_cast<std::int64_t>(v->number());
  }
  if (v && v->isString()) {
    // Text that is not an ISO instant falls through as well, so wrong kinds, bad texts and
    // excessive numbers share one message; absence gets its own.
    if (auto ms = parseIsoInstant(v->text())) return *ms;
  }
  throw InputError(r.childPath(key) + (v ? " must be an ISO time" : " is missing"));
}

Invoice readInvoice(const Reader& r) {
  // An invoice counts as voided on the exact status "VOIDED"; a missing status means it stands.
  return Invoice{r.optText("id").value_or(""), r.optText("status").value_or("") == "VOIDED",
                 readAmounts(r, "subtotal", "discountAmount")};
}

Order readOrder(const Reader& r) {
  Order order;
  order.id = r.optText("id").value_or("");
  // An order that names no type is treated as dine-in, while channel and table stay unset.
  order.orderType = r.optText("orderType").value_or("DINE_IN");
  order.channel = r.optText("channel");
  order.tableId = r.optText("tableId");
  // For a stored order a missing flag means no service charge. The drafts below use optFlag and
  // keep that case open.
  order.serviceChargeEnabled = r.flag("serviceChargeEnabled", false);
  if (auto discount = r.optObject("discount")) order.discount = readOrderDiscount(*discount);
  order.offerCodes = r.textList("offerCodes");
  order.removedOfferIds = r.textList("removedOfferIds");
  // Same amounts as an invoice but under other names: the gross is itemsGross here and subtotal
  // there, the discount discountTotal here and discountAmount there. An order without totals
  // leaves the member untouched.
  if (auto totals = r.optObject("totals")) order.totals = readAmounts(*totals, "itemsGross", "discountTotal");
  if (auto offers = r.optObject("offers")) order.offers = readCloudOffers(*offers);
  order.items = readList(r, "items", readOrderItem);
  order.invoices = readList(r, "invoices", readInvoice);
  return order;
}

CartDraft readCartDraft(const Reader& r) {
  CartDraft draft;
  // Falls back on the draft's own initial type, so that default is stated once, in the struct.
  draft.orderType = r.optText("orderType").value_or(draft.orderType);
  draft.tableId = r.optText("tableId");
  draft.discount = readOptDiscount(r, "discount");
  draft.couponCode = r.optText("couponCode");
  draft.serviceChargeEnabled = optFlag(r, "serviceChargeEnabled");
  draft.lines = readList(r, "lines", readCartLine);
  return draft;
}

OfflineOrder readOfflineOrder(const Reader& r) {
  OfflineOrder order;
  order.orderType = r.optText("orderType").value_or(order.orderType);
  order.tableId = r.optText("tableId");
  // Unset, on and off remain three different answers, as in the cart draft.
  order.serviceChargeEnabled = optFlag(r, "serviceChargeEnabled");
  order.discount = readOptDiscount(r, "discount");
  // Offline lines carry their own prices and tax, unlike cart lines, which name a dish and are
  // read by readCartLine.
  order.lines = readList(r, "lines", readOfflineLine);
  return order;
}

// The key names differ from those of a bill: packaging and delivery here, packagingCharge and
// deliveryCharge there. Readers of one form cannot be used for the other unchanged.
std::string writeOrderTotals(const OrderTotals& t) {
  JsonWriter out;
  out.beginObject().key("subtotal").money(t.subtotal).key("discount").money(t.discount);
  out.key("serviceCharge").money(t.serviceCharge).key("packaging").money(t.packaging);
  out.key("delivery").money(t.delivery).key("cgst").money(t.cgst).key("sgst").money(t.sgst);
  out.key("vat").money(t.vat).key("cess").money(t.cess).key("roundOff").money(t.roundOff);
  out.key("grandTotal").money(t.grandTotal).key("billed").money(t.billed).key("couponError").optText(t.couponError);
  // The key has to be written first, since writeAppliedOffers supplies just the value that belongs
  // to it.
  out.key("offers");
  writeAppliedOffers(out, t.offers);
  out.key("hints").beginArray();
  for (const auto& text : t.hints) out.text(text);
  out.endArray().endObject();
  return out.take();
}

std::string writeOfflineBillTotals(const OfflineBillTotals& t) {
  JsonWriter out;
  out.beginObject();
  // The bill's members land directly in this object, beside offers and manualDiscount, not under a
  // key of their own. A member added to the shared function therefore shows up in both answers,
  // and its name must not clash with these two.
  writeBillTotalsMembers(out, t.totals);
  out.key("offers");
  writeAppliedOffers(out, t.offers);
  out.key("manualDiscount").money(t.manualDiscount).endObject();
  return out.take();
}

}  // namespace pantrova::engine::json
