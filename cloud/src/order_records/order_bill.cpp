/*
 * Turns a stored order into engine input and gets its bill figures back. evaluateOrderBill reads
 * the record, picks the unbilled items and runs the offers once; billTotalsOf then totals any
 * chosen group of those items from that result. Items are matched by position throughout, so the
 * stored items, the engine's items and the offer lines must stay in the same order. Engine errors
 * leave as validation failures through orFail.
 */
#include "order_records/order_bill.h"

#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_statuses.h"
#include "pantrova/engine/money.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using kernel::textOr;

constexpr std::int64_t kMinuteMs = 60'000;

template <class T>
T orFail(engine::Result<T> result) {
  if (result.ok()) return std::move(result).value();
  throw http::validationFailed("The order's amounts could not be worked out: " + result.error().message);
}

bool takesPackaging(const std::string& orderType) {
  return orderType == "TAKEAWAY" || orderType == "DIRECT_DELIVERY" || orderType == "AGGREGATOR";
}

// Sum of charge × quantity, rounded once to the paisa.
engine::Paise packagingOf(const OrderBill& bill, const std::vector<std::size_t>& positions) {
  // Paise times thousandths of a unit: 1.5 units at 500 paise add 750,000, which the division by
  // 1,000 turns into 750 paise. Rounding only the sum matters: two lines of 0.5 units at 5 paise
  // make 5 paise, where rounding each line would make 6.
  std::int64_t sum = 0;
  for (const std::size_t at : positions) {
    const UnbilledItem& u = bill.unbilled[at];
    // An item no longer on the menu has no dish to take a charge from, so it adds nothing.
    if (u.line.isNc || !u.dish) continue;
    sum += u.dish->packagingCharge.count() * u.line.quantity.count();
  }
  return engine::Paise::of(orFail(engine::divideHalfAway(sum, 1'000)));
}

// The table zone's rate, else the outlet's.
std::optional<engine::BasisPoints> serviceChargeRate(const engine::OutletModel& outlet, const engine::Order& order) {
  if (!order.serviceChargeEnabled) return std::nullopt;
  const auto* zone = outlet.zoneOfTable(order.tableId);
  // A zone without a rate of its own falls through to the outlet's.
  if (zone && zone->serviceChargePct) return zone->serviceChargePct;
  return outlet.settings().serviceChargePct;
}

// The line's offers and manual share as one flat discount.
engine::BillLine discountedLine(const UnbilledItem& item, const engine::OffersLineResult& offers) {
  engine::BillLine line = item.line;
  engine::Paise discount = offers.manual;
  for (const auto& offer : offers.offers) discount += offer.amount;
  // With nothing to take off, the line keeps the itemDiscount it came with.
  if (discount.count() > 0) line.itemDiscount = engine::DiscountValue{false, {}, discount};
  return line;
}

}  // namespace

// The record goes through JSON text because the engine has its own parser.
engine::Order orderRecordOf(const json& order) { return orFail(engine::readOrderJson(order.dump())); }

std::vector<UnbilledItem> unbilledItems(const engine::OutletModel& outlet, const json& order,
                                        const engine::Order& record) {
  std::vector<UnbilledItem> items;
  // Returns before at("items"), which would throw on an order that lacks the field.
  if (record.items.empty()) return items;
  const json& stored = order.at("items");
  for (std::size_t i = 0; i < record.items.size(); ++i) {
    const engine::OrderItem& item = record.items[i];
    if (!item.unbilled()) continue;
    // Index i addresses the same item in the stored JSON and in the engine's record, so this loop
    // must walk all items and skip billed ones without renumbering.
    items.push_back({stored[i], item, engine::billLineOf(outlet, item), outlet.item(item.menuItemId)});
  }
  return items;
}

bool hasLiveBill(const json& order) {
  for (const auto& invoice : order.value("invoices", json::array())) {
    if (textOr(invoice, "status") != invoice_status::kVoided) return true;
  }
  return false;
}

OrderBill evaluateOrderBill(const engine::OutletModel& outlet, const json& order, std::int64_t nowMs,
                            const engine::TimeZones& zones) {
  // Rounds down to the whole minute: 125,000 ms becomes 120,000, so every call within that minute
  // sees the same offer windows.
  const std::int64_t minute = engine::divideFloor(nowMs, kMinuteMs) * kMinuteMs;
  OrderBill bill;
  bill.record = orderRecordOf(order);
  const engine::Order& record = bill.record;
  bill.unbilled = unbilledItems(outlet, order, record);
  const engine::OffersInput input = orFail(engine::orderOffersInput(outlet, record, minute, zones));
  // An aggregator's order carries the aggregator's own offers, none of the outlet's.
  const bool aggregator = record.orderType == "AGGREGATOR";
  // The evaluation still runs with an empty offer list, because billTotalsOf needs an offer result
  // for each line.
  const std::span<const engine::Offer> offers =
      aggregator ? std::span<const engine::Offer>() : std::span<const engine::Offer>(outlet.offers());
  bill.offers = orFail(engine::evaluateOffers(input, offers));
  bill.deliveryDue = record.orderType == "DIRECT_DELIVERY" && !hasLiveBill(order);
  return bill;
}

engine::BillTotals billTotalsOf(const engine::OutletModel& outlet, const OrderBill& bill,
                                const std::vector<std::size_t>& positions, bool withDelivery) {
  engine::BillInput input;
  // One position serves both lists, since the offer result's first lines match the unbilled items.
  // Each position must be below bill.unbilled.size().
  for (const std::size_t at : positions) input.lines.push_back(discountedLine(bill.unbilled[at], bill.offers.lines[at]));
  const auto& settings = outlet.settings();
  if (takesPackaging(bill.record.orderType)) input.packagingCharge = packagingOf(bill, positions);
  input.serviceChargePct = serviceChargeRate(outlet, bill.record);
  // The full delivery charge is added on each call that asks for it, so when an order is split
  // over several bills the caller must ask for it on just one.
  if (withDelivery) input.deliveryCharge = settings.defaultDeliveryCharge;
  input.chargesTax = settings.chargesTax;
  input.rounding = settings.rounding;
  return orFail(engine::computeBillTotals(input));
}

}  // namespace pantrova::cloud::orders
