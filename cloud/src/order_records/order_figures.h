#pragma once
// The amounts of an order, all from the engine: `totals` (the bill totals of
// the unbilled items), `offers`, `grandTotal` and `itemCount`.
#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

void refreshOrderFigures(kernel::Call& call, store::Transaction& tx, nlohmann::json& order);

}  // namespace pantrova::cloud::orders
