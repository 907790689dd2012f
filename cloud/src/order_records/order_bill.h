#pragma once
// An order's bill as the engine works it out: the one computation behind the
// order's own `totals` and `offers` and behind every bill made from it. The
// offers run once over the order's active items (the unbilled ones priced
// afresh, the billed ones with what their bills locked); any group of the
// unbilled items then totals with the order's charges.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "order_records/rupees.h"
#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/clock.h"
#include "pantrova/engine/offers.h"
#include "pantrova/engine/order_records.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::cloud::orders {

// The order as the engine reads it, the one reader of the record.
// VALIDATION_FAILED ("The order's amounts could not be worked out: …").
engine::Order orderRecordOf(const nlohmann::json& order);

struct UnbilledItem {
  nlohmann::json item;     // the OrderItem as stored
  engine::OrderItem record;  // as the engine reads it
  engine::BillLine line;
  const engine::MenuItem* dish = nullptr;  // null once off the menu
};

// Active items without an invoice, in the order's order.
std::vector<UnbilledItem> unbilledItems(const engine::OutletModel& outlet, const nlohmann::json& order,
                                        const engine::Order& record);

struct OrderBill {
  engine::Order record;
  std::vector<UnbilledItem> unbilled;  // in the order's order
  engine::OffersResult offers;         // its first lines match `unbilled`, one for one
  bool deliveryDue = false;            // a delivery order with no live bill yet
};

// A bill of the order that is not voided.
bool hasLiveBill(const nlohmann::json& order);

// Offer windows follow the minute clock, so the figures hold still within a
// minute. VALIDATION_FAILED ("The order's amounts could not be worked out: …").
OrderBill evaluateOrderBill(const engine::OutletModel& outlet, const nlohmann::json& order, std::int64_t nowMs,
                            const engine::TimeZones& zones);

// The unbilled items at these positions of `bill.unbilled` on one bill:
// each reduced by its offers and its share of the manual discount, with the
// order's packaging and service charge, and the delivery charge when asked.
engine::BillTotals billTotalsOf(const engine::OutletModel& outlet, const OrderBill& bill,
                                const std::vector<std::size_t>& positions, bool withDelivery);

}  // namespace pantrova::cloud::orders
