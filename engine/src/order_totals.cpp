/*
 * Picks the source of an order's totals: the sum of its bills, the figures the cloud sent, or a
 * fresh computation when cart lines are unsent or no order exists. The choice is made once in
 * compute, and the helpers only convert the chosen source into the same result type.
 */
#include "pantrova/engine/order_totals.h"

#include <algorithm>

#include "order_totals_cart.h"

namespace pantrova::engine {
namespace {

bool hasLiveBill(const Order& order) {
  return std::any_of(order.invoices.begin(), order.invoices.end(),
                     [](const Invoice& b) { return !b.voided; });
}

bool hasUnbilledItem(const Order& order) {
  return std::any_of(order.items.begin(), order.items.end(), [](const OrderItem& i) { return i.unbilled(); });
}

Paise billedSoFar(const Order* order) {
  Paise sum;
  if (!order) return sum;
  for (const auto& bill : order->invoices) {
    if (!bill.voided) sum += bill.amounts.grandTotal;
  }
  return sum;
}

// Only the first refused code is reported, in the form "CODE: reason".
std::optional<std::string> couponErrorOf(const std::vector<RefusedCode>& refused) {
  if (refused.empty()) return std::nullopt;
  return refused.front().code + ": " + refused.front().reason;
}

// The cloud already holds every line: its figures stand as it sent them.
OrderTotals cloudTotals(const Order& order) {
  OrderTotals t;
  // The cast assigns just the amounts part of the result; an order without totals gets default
  // amounts.
  static_cast<BillAmounts&>(t) = order.totals.value_or(BillAmounts{});
  t.offers = order.offers.applied;
  t.hints = order.offers.hints;
  t.couponError = couponErrorOf(order.offers.refused);
  return t;
}

OrderTotals computedTotals(const internal::AssembledBill& bill) {
  OrderTotals t;
  static_cast<BillAmounts&>(t) = amountsOf(bill.totals);
  t.offers = bill.offers.applied;
  for (const auto& hint : bill.offers.hints) t.hints.push_back(hint.text);
  t.couponError = couponErrorOf(bill.offers.refused);
  return t;
}

// Both pointers may be null; with neither, the computation runs on an empty cart.
OrderTotals compute(const OutletModel& outlet, const Order* order, const CartDraft* draft, std::int64_t nowMs,
                    const TimeZones& zones) {
  const bool draftEmpty = !draft || draft->lines.empty();
  // Bills stand in for the order only when nothing is left to bill. An order whose bills are all
  // voided fails the last test and uses the cloud's figures.
  if (order && draftEmpty && !hasUnbilledItem(*order) && hasLiveBill(*order)) {
    return billedTotals(order->invoices);
  }
  OrderTotals totals;
  if (order && draftEmpty) {
    totals = cloudTotals(*order);
  } else {
    // Prices and offer windows read the outlet clock, which counts whole minutes;
    // an offer's start and end are exact moments, so `now` is passed whole.
    totals = computedTotals(internal::cartBill(outlet, order, draft, nowMs, zones));
  }
  // Voided bills are left out: bills of 500 and 200 with the second voided give 500.
  totals.billed = billedSoFar(order);
  return totals;
}

}  // namespace

Result<OrderTotals> orderTotals(const OutletModel& outlet, const Order* order, const CartDraft* draft,
                                std::int64_t nowMs, const TimeZones& zones) {
  return guarded([&] { return compute(outlet, order, draft, nowMs, zones); });
}

}  // namespace pantrova::engine
