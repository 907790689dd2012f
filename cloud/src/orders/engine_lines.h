#pragma once
// An order's items as the engine's bill and offer lines.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/clock.h"
#include "pantrova/engine/offers.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::cloud::orders {

struct UnbilledItem {
  nlohmann::json item;  // the OrderItem
  engine::BillLine line;
  const engine::MenuItem* dish = nullptr;  // null once off the menu
};

bool isUnbilled(const nlohmann::json& item);
bool isLiquorItem(const engine::OutletModel& outlet, const nlohmann::json& item);

// Active items without an invoice, in the order's order.
std::vector<UnbilledItem> unbilledItems(const engine::OutletModel& outlet, const nlohmann::json& order);

// The offers engine's input for the order: its unbilled lines first (one per
// item, in order), then its billed items with what their bills locked.
engine::OffersInput offersInputOf(const engine::OutletModel& outlet, const nlohmann::json& order,
                                  const std::vector<UnbilledItem>& unbilled, std::int64_t nowMs,
                                  const engine::TimeZones& zones);

// Rupees of a record (rounded to the paisa) and back.
engine::Paise paiseOf(const nlohmann::json& rupees);
double rupeesOf(engine::Paise paise);
// {cgst, sgst, vat, cess} in rupees.
nlohmann::json taxBreakdownOf(const engine::TaxBreakdown& tax);

}  // namespace pantrova::cloud::orders
