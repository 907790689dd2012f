#pragma once
// The amounts of the bills made from an order, from the engine by the same
// computation as the order's own totals (orders/order_bill.h): the offers
// and the manual discount worked out once over the order, each item's share
// locked onto it, then the bill totals of each group of items.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::cloud::billing {

struct BillGroup {
  std::string label;                 // splitGroupLabel
  std::vector<std::string> itemIds;  // unbilled items of the order
};

struct BillFigures {
  nlohmann::json amounts;  // subtotal … grandTotal under the invoice's names
  nlohmann::json lines;    // InvoiceLine records with their tax figures
  // Per item of the group: offerDiscounts and manualDiscount to lock onto it.
  nlohmann::json lockedDiscounts;
};

// One result per group, in order. The first group carries the delivery
// charge of a delivery order billed for the first time.
std::vector<BillFigures> billFigures(const engine::OutletModel& outlet, const nlohmann::json& order,
                                     const std::vector<BillGroup>& groups, std::int64_t nowMs,
                                     const engine::TimeZones& zones);

}  // namespace pantrova::cloud::billing
