/*
 * Reads the JSON of bills, orders, invoices, cart drafts and offline orders into the records used
 * for totals, and writes computed totals back in rupees. The public readers fill one record each
 * and leave lines, items, offers and discounts to the small readers above them. Quantities and
 * unit prices of lines are required, while most other fields fall back to zero, empty or unset. No
 * amount is calculated here, so inputs and results pass through without a check of their sums.
 */
#include "totals_json.h"

#include "money_json.h"
#include "offers_json.h"
#include "pricing_json.h"

namespace pantrova::engine::json {
namespace {

// Reads the input of a calculation, unlike the line reader for printed bills, which takes finished
// amounts. Quantity and unit price have no fallback.
BillLine readBillLine(const Reader& r) {
  BillLine line;
  line.id = r.optText("id").value_or("");
  line.quantity = r.quantity("quantity");
  line.unitPrice = r.money("unitPrice");
  line.modifiersTotal = r.moneyOr("modifiersTotal", Paise{});
  if (auto tax = r.optObject("tax")) line.tax = readTaxGroup(*tax);
  line.isNc = r.flag("isNc", false);
  line.itemDiscount = readOptDiscount(r, "itemDiscount");
  // Lines take part in discounts unless the input says otherwise; the other flag defaults to
  // false.
  line.discountable = r.flag("discountable", true);
  return line;
}

Json writeBillLine(const BillLineTotals& l) {
  return {{"id", l.id},
          {"gross", rupees(l.gross)},
          {"discount", rupees(l.discount)},
          {"taxableValue", rupees(l.taxableValue)},
          {"cgst", rupees(l.cgst)},
          {"sgst", rupees(l.sgst)},
          {"vat", rupees(l.vat)},
          {"cess", rupees(l.cess)},
          {"total", rupees(l.total)}};
}

// Gives three answers: true, false, or unset when the key is absent, so that the code using it can
// tell "off" from "not decided".
std::optional<bool> optFlag(const Reader& r, const char* key) {
  if (!r.has(key)) return std::nullopt;
  return r.flag(key, false);
}

// Only absence gives an empty result; a time that is present but malformed still throws in
// readInstant.
std::optional<std::int64_t> optInstant(const Reader& r, const char* key) {
  if (!r.has(key)) return std::nullopt;
  return readInstant(r, key);
}

// The amounts of a bill under the names of an invoice (or of an order's `totals`,
// which names the items' gross and the discount its own way).
BillAmounts readAmounts(const Reader& r, const char* subtotalKey, const char* discountKey) {
  // The two key names are parameters because an invoice says "subtotal" and "discountAmount" where
  // an order's totals say "itemsGross" and "discountTotal". The remaining keys are the same for
  // both.
  BillAmounts a;
  a.subtotal = r.moneyOr(subtotalKey, Paise{});
  a.discount = r.moneyOr(discountKey, Paise{});
  a.serviceCharge = r.moneyOr("serviceCharge", Paise{});
  a.packaging = r.moneyOr("packagingCharge", Paise{});
  a.delivery = r.moneyOr("deliveryCharge", Paise{});
  // The four taxes sit in a nested object; without it they keep the defaults of BillAmounts.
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

// Each listed offer must have both an id and an amount, whereas a missing manual discount is zero.
LockedDiscounts readLockedDiscounts(const Reader& item) {
  LockedDiscounts locked;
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
  // A missing status counts as active; any text other than exactly "ACTIVE" makes the item
  // inactive.
  item.active = r.optText("status").value_or("ACTIVE") == "ACTIVE";
  // Stays unset when the key is absent, which differs from an empty id.
  item.invoiceId = r.optText("invoiceId");
  item.isNc = r.flag("isNc", false);
  item.isRefill = r.flag("isRefill", false);
  item.isLiquor = r.flag("isLiquor", false);
  item.taxGroupId = r.optText("taxGroupId");
  item.locked = readLockedDiscounts(r);
  item.createdAtMs = optInstant(r, "createdAt");
  return item;
}

// An applied offer needs just its id, with an empty label and a zero amount as fallbacks. Refusals
// need both code and reason, and hints need their text.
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
  // The discount itself, the coupon code and the cap are members of the same JSON object, so the
  // one Reader serves all three.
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
  // Has to follow the tax object, since readTaxGroup's result replaces the whole group, id
  // included. With tax id "A" and taxGroupId "B" the line ends with "B"; without taxGroupId it
  // keeps "A".
  line.tax.id = r.optText("taxGroupId").value_or(line.tax.id);
  line.packagingCharge = r.moneyOr("packagingCharge", Paise{});
  line.isLiquor = r.flag("isLiquor", false);
  line.createdAtMs = optInstant(r, "createdAt");
  return line;
}

// Wraps the offers in an otherwise default OffersResult and takes one member of its JSON, so that
// offers look the same here as in writeOffersResult's own output.
Json appliedOffersJson(const std::vector<AppliedOffer>& applied) {
  OffersResult result;
  result.applied = applied;
  return writeOffersResult(result)["applied"];
}

}  // namespace

// Missing input and missing percentages both mean a rate of zero, so charges are then untaxed.
ChargesTaxRates readChargesTax(const std::optional<Reader>& in) {
  ChargesTaxRates rates;
  if (!in) return rates;
  rates.cgst = in->optPercent("cgstPct").value_or(BasisPoints{});
  rates.sgst = in->optPercent("sgstPct").value_or(BasisPoints{});
  return rates;
}

BillInput readBillInput(const Reader& in) {
  BillInput bill;
  for (const auto& line : in.list("lines")) bill.lines.push_back(readBillLine(line));
  bill.orderDiscount = readOptDiscount(in, "orderDiscount");
  // Left unset when absent, unlike the two charges below, which become zero.
  bill.serviceChargePct = in.optPercent("serviceChargePct");
  bill.packagingCharge = in.moneyOr("packagingCharge", Paise{});
  bill.deliveryCharge = in.moneyOr("deliveryCharge", Paise{});
  bill.chargesTax = readChargesTax(in.optObject("chargesTax"));
  // A missing mode is passed on as an empty optional, leaving the choice of default to
  // roundOffModeFrom.
  bill.rounding = roundOffModeFrom(in.optText("rounding"));
  return bill;
}

// Writes each total from its own field. The lines keep the order of t.lines, and an empty bill
// gives an empty list.
Json writeBillTotals(const BillTotals& t) {
  Json lines = Json::array();
  for (const auto& l : t.lines) lines.push_back(writeBillLine(l));
  return {
      {"lines", lines},
      {"itemsGross", rupees(t.itemsGross)},
      {"discountTotal", rupees(t.discountTotal)},
      {"serviceCharge", rupees(t.serviceCharge)},
      {"packagingCharge", rupees(t.packagingCharge)},
      {"deliveryCharge", rupees(t.deliveryCharge)},
      {"chargesTax", {{"cgst", rupees(t.chargesTax.cgst)}, {"sgst", rupees(t.chargesTax.sgst)}}},
      {"taxBreakdown",
       {{"cgst", rupees(t.taxBreakdown.cgst)},
        {"sgst", rupees(t.taxBreakdown.sgst)},
        {"vat", rupees(t.taxBreakdown.vat)},
        {"cess", rupees(t.taxBreakdown.cess)}}},
      {"totalTax", rupees(t.totalTax)},
      {"roundOff", rupees(t.roundOff)},
      {"grandTotal", rupees(t.grandTotal)},
  };
}

std::int64_t readInstant(const Reader& r, const char* key) {
  const Json* v = r.find(key);
  // The cast drops fractions of a millisecond toward zero: 1500.9 becomes 1500.
  if (v && v->is_number()) return static_cast<std::int64_t>(v->get<double>());
  if (v && v->is_string()) {
    if (auto ms = parseIsoInstant(v->get_ref<const std::string&>())) return *ms;
  }
  // Reached by a missing key, a wrong type and an unparsable text; the message tells the first
  // from the other two.
  throw InputError(r.childPath(key) + (v ? " must be an ISO time" : " is missing"));
}

Invoice readInvoice(const Reader& r) {
  // Just the exact status "VOIDED" marks an invoice as void; a missing status does not.
  return Invoice{r.optText("id").value_or(""), r.optText("status").value_or("") == "VOIDED",
                 readAmounts(r, "subtotal", "discountAmount")};
}

Order readOrder(const Reader& r) {
  Order order;
  order.id = r.optText("id").value_or("");
  order.orderType = r.optText("orderType").value_or("DINE_IN");
  order.channel = r.optText("channel");
  order.tableId = r.optText("tableId");
  // A missing flag means off here, while the cart draft and the offline order keep it unset.
  order.serviceChargeEnabled = r.flag("serviceChargeEnabled", false);
  if (auto discount = r.optObject("discount")) order.discount = readOrderDiscount(*discount);
  order.offerCodes = r.textList("offerCodes");
  order.removedOfferIds = r.textList("removedOfferIds");
  // Without this object order.totals is left as constructed, so absent totals are not replaced by
  // a set of zeros read from nothing.
  if (auto totals = r.optObject("totals")) order.totals = readAmounts(*totals, "itemsGross", "discountTotal");
  if (auto offers = r.optObject("offers")) order.offers = readCloudOffers(*offers);
  order.items = readList(r, "items", readOrderItem);
  order.invoices = readList(r, "invoices", readInvoice);
  return order;
}

CartDraft readCartDraft(const Reader& r) {
  CartDraft draft;
  // Falls back to the value the fresh draft already holds, so the default is kept in one place,
  // the struct.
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
  // Unset and false are kept apart, as in the cart draft.
  order.serviceChargeEnabled = optFlag(r, "serviceChargeEnabled");
  order.discount = readOptDiscount(r, "discount");
  order.lines = readList(r, "lines", readOfflineLine);
  return order;
}

Json writeOrderTotals(const OrderTotals& t) {
  Json hints = Json::array();
  for (const auto& text : t.hints) hints.push_back(text);
  return {{"subtotal", rupees(t.subtotal)},
          {"discount", rupees(t.discount)},
          {"serviceCharge", rupees(t.serviceCharge)},
          {"packaging", rupees(t.packaging)},
          {"delivery", rupees(t.delivery)},
          {"cgst", rupees(t.cgst)},
          {"sgst", rupees(t.sgst)},
          {"vat", rupees(t.vat)},
          {"cess", rupees(t.cess)},
          {"roundOff", rupees(t.roundOff)},
          {"grandTotal", rupees(t.grandTotal)},
          {"billed", rupees(t.billed)},
          {"couponError", t.couponError ? Json(*t.couponError) : Json(nullptr)},
          {"offers", appliedOffersJson(t.offers)},
          {"hints", hints}};
}

// Extends the object from writeBillTotals, so a key added there appears in offline bills too. The
// added keys must not clash with those, or they would overwrite them.
Json writeOfflineBillTotals(const OfflineBillTotals& t) {
  Json out = writeBillTotals(t.totals);
  out["offers"] = appliedOffersJson(t.offers);
  out["manualDiscount"] = rupees(t.manualDiscount);
  return out;
}

}  // namespace pantrova::engine::json
