#pragma once
// How an order's unbilled items become bills: one bill (FULL), one bill
// shared by several people (EQUAL), one per seat (BY_SEAT, unseated items on
// a shared bill), the guests' own groups (BY_ITEMS), or GST food apart from
// liquor under VAT (FOOD_LIQUOR).
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "billing/invoice_figures.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::cloud::billing {

struct SplitPlan {
  std::string mode;
  std::vector<BillGroup> groups;
  std::optional<int> equalParts;
};

// VALIDATION_FAILED in the staff's words when the split cannot be made.
SplitPlan planSplit(const engine::OutletModel& outlet, const nlohmann::json& order, const nlohmann::json& split);

}  // namespace pantrova::cloud::billing
