/*
 * Turns the JSON of an order into the typed lines that the bill and offers engines work on. An
 * unbilled item becomes a bill line first, and its offer line is then built from that bill line,
 * so quantity, price and modifiers agree in both. Billed items enter only the offers input,
 * together with the discounts already locked on them. Money is rupees in the JSON and paise in the
 * engine, and is converted here in both directions. Amounts and quantities that are missing or not
 * numbers fall back to defaults instead of failing the request.
 */
#include "orders/engine_lines.h"

#include "app/time_text.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/pricing.h"
#include "printing/json_fields.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using printing::textField;
using printing::textOr;

// A quantity that is missing, null or not a number counts as 1, and so does a number the engine
// refuses to convert.
engine::MilliQty quantityOf(const json& item) {
  const json q = item.value("quantity", json(1));
  const auto qty = engine::toMilliQuantity(q.is_number() ? q.get<double>() : 1.0);
  return qty.ok() ? qty.value() : engine::MilliQty::units(1);
}

engine::BillLine billLineOf(const engine::OutletModel& outlet, const json& item) {
  engine::BillLine line;
  line.id = textOr(item, "id");
  line.quantity = quantityOf(item);
  line.unitPrice = paiseOf(item.value("unitPrice", json(0)));
  line.modifiersTotal = paiseOf(item.value("modifiersTotal", json(0)));
  line.tax = outlet.taxGroup(textField(item, "taxGroupId"));
  // A refill is flagged exactly like an isNc item, so the engine cannot tell the two apart from
  // the line.
  line.isNc = item.value("isNc", false) || item.value("isRefill", false);
  return line;
}

// Gives the outlet's clock at the moment the item was created, or nothing when createdAt is
// missing or cannot be parsed. Each offer line carries its own clock, while the context in
// offersInputOf holds the clock of the current moment.
std::optional<engine::OutletClock> clockOf(const engine::OutletModel& outlet, const json& item,
                                           const engine::TimeZones& zones) {
  const auto at = textField(item, "createdAt");
  const auto parsed = at ? app::parseIsoTime(*at) : std::nullopt;
  if (!parsed) return std::nullopt;
  return outlet.clockAt(app::epochMillis(*parsed), zones);
}

engine::OfferLine offerLineOf(const engine::OutletModel& outlet, const json& item, const engine::BillLine& line,
                              const engine::TimeZones& zones) {
  engine::OfferLine offer;
  offer.id = line.id;
  offer.itemId = textOr(item, "menuItemId");
  // The category stays unset when the dish is no longer on the menu or has no category there.
  if (const auto* dish = outlet.item(offer.itemId); dish && !dish->categoryId.empty()) offer.categoryId = dish->categoryId;
  offer.quantity = line.quantity;
  offer.unitPrice = line.unitPrice;
  offer.modifiersTotal = line.modifiersTotal;
  offer.isLiquor = isLiquorItem(outlet, item);
  offer.isNc = line.isNc;
  offer.clock = clockOf(outlet, item, zones);
  return offer;
}

// Reads the discounts recorded on a billed item: one amount per offer, plus the manual part. An
// item without these fields gives an empty offer list and a manual amount of zero rupees.
engine::LockedDiscounts lockedOf(const json& item) {
  engine::LockedDiscounts locked;
  for (const auto& o : item.value("offerDiscounts", json::array())) {
    locked.offers.push_back({textOr(o, "offerId"), paiseOf(o.value("amount", json(0)))});
  }
  locked.manual = paiseOf(item.value("manualDiscount", json(0)));
  return locked;
}

std::optional<engine::ManualDiscount> manualDiscountOf(const json& order) {
  const json discount = order.value("discount", json());
  // A discount that carries a coupon code is not a manual one and yields nothing here; so does an
  // order whose discount is missing or null.
  if (!discount.is_object() || textField(discount, "couponCode")) return std::nullopt;
  engine::DiscountValue value;
  value.percent = textOr(discount, "kind") == "PERCENT";
  const double amount = discount.value("value", json(0)).is_number() ? discount["value"].get<double>() : 0.0;
  if (value.percent) {
    const auto bp = engine::toBasisPoints(amount);
    if (bp.ok()) value.percentValue = bp.value();
  } else {
    value.flatValue = engine::roundToPaise(amount);
  }
  std::optional<engine::BasisPoints> cap;
  // The cap is optional: an order without a numeric maxPct gives a discount with no cap set.
  if (discount.value("maxPct", json()).is_number()) {
    const auto bp = engine::toBasisPoints(discount["maxPct"].get<double>());
    if (bp.ok()) cap = bp.value();
  }
  return engine::ManualDiscount{value, cap};
}

std::vector<std::string> textList(const json& order, const char* key) {
  std::vector<std::string> texts;
  for (const auto& v : order.value(key, json::array())) {
    if (v.is_string()) texts.push_back(v.get<std::string>());
  }
  return texts;
}

}  // namespace

bool isUnbilled(const json& item) {
  return textOr(item, "status", "ACTIVE") == "ACTIVE" && !textField(item, "invoiceId");
}

// A boolean isLiquor on the item itself wins, even when it is false; only without one does the
// item's tax group decide.
bool isLiquorItem(const engine::OutletModel& outlet, const json& item) {
  if (item.contains("isLiquor") && item["isLiquor"].is_boolean()) return item["isLiquor"].get<bool>();
  return outlet.taxGroup(textField(item, "taxGroupId")).isLiquor();
}

// For example, 12.5 rupees becomes 1250 paise. Anything that is not a number, null included, gives
// a default Paise value.
engine::Paise paiseOf(const json& rupees) {
  return rupees.is_number() ? engine::roundToPaise(rupees.get<double>()) : engine::Paise{};
}

double rupeesOf(engine::Paise paise) { return engine::toRupees(paise); }

json taxBreakdownOf(const engine::TaxBreakdown& tax) {
  return {{"cgst", rupeesOf(tax.cgst)}, {"sgst", rupeesOf(tax.sgst)}, {"vat", rupeesOf(tax.vat)},
          {"cess", rupeesOf(tax.cess)}};
}

std::vector<UnbilledItem> unbilledItems(const engine::OutletModel& outlet, const json& order) {
  std::vector<UnbilledItem> items;
  for (const auto& item : order.value("items", json::array())) {
    if (!isUnbilled(item)) continue;
    // The item's JSON is copied, so later changes to the order do not reach it. The dish is a
    // plain pointer obtained from the outlet model and is not owned by the entry.
    items.push_back({item, billLineOf(outlet, item), outlet.item(textOr(item, "menuItemId"))});
  }
  return items;
}

// Expects `unbilled` to come from unbilledItems on the same order in its present state. The loop
// over the order's items adds only active items with an invoice, so an unbilled item absent from
// that list would be missing from the input altogether.
engine::OffersInput offersInputOf(const engine::OutletModel& outlet, const json& order,
                                  const std::vector<UnbilledItem>& unbilled, std::int64_t nowMs,
                                  const engine::TimeZones& zones) {
  engine::OffersInput in;
  for (const auto& u : unbilled) in.lines.push_back(offerLineOf(outlet, u.item, u.line, zones));
  for (const auto& item : order.value("items", json::array())) {
    if (textOr(item, "status", "ACTIVE") != "ACTIVE" || !textField(item, "invoiceId")) continue;
    engine::OfferLine line = offerLineOf(outlet, item, billLineOf(outlet, item), zones);
    line.locked = lockedOf(item);
    in.lines.push_back(std::move(line));
  }
  in.codes = textList(order, "offerCodes");
  in.removedOfferIds = textList(order, "removedOfferIds");
  in.manual = manualDiscountOf(order);
  const std::string orderType = textOr(order, "orderType", "DINE_IN");
  in.context.nowMs = nowMs;
  in.context.clock = outlet.clockAt(nowMs, zones);
  in.context.outletId = outlet.id();
  // A channel stored on the order wins; otherwise it follows from the order type, which is DINE_IN
  // when the order names none.
  in.context.channel = textOr(order, "channel", engine::channelForOrderType(orderType));
  in.context.orderType = orderType;
  in.context.discountOnAlcohol = outlet.settings().discountOnAlcohol;
  return in;
}

}  // namespace pantrova::cloud::orders
