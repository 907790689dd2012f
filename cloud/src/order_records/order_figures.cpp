/*
 * Recomputes the amounts and the item count an order document carries, writing them into the JSON
 * in place. The engine prices the order, its unbilled part is totalled as if it were one bill, and
 * small helpers turn the results into JSON or read sums off the order itself. Amounts stay in
 * engine::Paise while they are added and become rupees only when written. Nothing is stored here,
 * so the caller has to save the document afterwards.
 */
#include "order_records/order_figures.h"

#include <numeric>

#include "kernel/record_fields.h"
#include "kernel/record_statuses.h"
#include "kernel/time_text.h"
#include "order_records/order_bill.h"
#include "order_records/outlet_facts.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using kernel::textOr;

// The bill-totals result under its own names, as the counter reads `totals`.
json totalsOf(const engine::BillTotals& t) {
  return {{"itemsGross", rupeesOf(t.itemsGross)},
          {"discountTotal", rupeesOf(t.discountTotal)},
          {"serviceCharge", rupeesOf(t.serviceCharge)},
          {"packagingCharge", rupeesOf(t.packagingCharge)},
          {"deliveryCharge", rupeesOf(t.deliveryCharge)},
          {"taxBreakdown", taxBreakdownOf(t.taxBreakdown)},
          {"roundOff", rupeesOf(t.roundOff)},
          {"grandTotal", rupeesOf(t.grandTotal)}};
}

json offersOf(const engine::OffersResult& result) {
  json applied = json::array();
  for (const auto& a : result.applied) {
    // `code` is written as null when the offer has none, so the key is present on every applied
    // offer.
    applied.push_back({{"offerId", a.offerId}, {"label", a.label}, {"amount", rupeesOf(a.amount)},
                       {"code", a.code ? json(*a.code) : json(nullptr)}});
  }
  json refused = json::array();
  for (const auto& r : result.refused) refused.push_back({{"code", r.code}, {"reason", r.reason}});
  json hints = json::array();
  for (const auto& h : result.hints) hints.push_back({{"text", h.text}});
  return {{"applied", applied}, {"refused", refused}, {"hints", hints}};
}

// Adds up the invoice copies on the order, leaving out voided ones. Each total is turned into
// paise before adding, so no fractions pile up: 100.10 and 200.20 rupees are summed as 10010 +
// 20020 paise. An order without invoices gives 0.
engine::Paise billedSoFar(const json& order) {
  engine::Paise sum;
  for (const auto& invoice : order.value("invoices", json::array())) {
    if (textOr(invoice, "status") != invoice_status::kVoided) sum += paiseOf(invoice.value("grandTotal", json(0)));
  }
  return sum;
}

std::size_t activeItemCount(const json& order) {
  std::size_t count = 0;
  for (const auto& item : order.value("items", json::array())) {
    // An item without a status counts as active. Lines are counted, not quantities.
    if (textOr(item, "status", "ACTIVE") == "ACTIVE") ++count;
  }
  return count;
}

}  // namespace

void refreshOrderFigures(kernel::Call& call, store::Transaction& tx, json& order) {
  // Hold this pointer for the whole function: `model` below refers into the data it owns.
  const auto outlet = outletOf(call, tx);
  const engine::OutletModel& model = *outlet->model;
  const OrderBill bill = evaluateOrderBill(model, order, kernel::epochMillis(call.now), call.services.zones);
  // The order's totals are those of one bill of everything still unbilled.
  std::vector<std::size_t> everything(bill.unbilled.size());
  // Positions into bill.unbilled, not item ids: three unbilled items give 0, 1, 2.
  std::iota(everything.begin(), everything.end(), std::size_t{0});
  // The delivery charge is asked for only while something is left to bill, so an order billed in
  // full does not show it again in `totals`.
  const engine::BillTotals totals = billTotalsOf(model, bill, everything, bill.deliveryDue && !everything.empty());
  order["totals"] = totalsOf(totals);
  order["offers"] = offersOf(bill.offers);
  // Nothing left to bill: the order's total is its bills'.
  order["grandTotal"] = rupeesOf(everything.empty() ? billedSoFar(order) : totals.grandTotal);
  order["itemCount"] = activeItemCount(order);
}

}  // namespace pantrova::cloud::orders
