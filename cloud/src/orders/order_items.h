#pragma once
// Order items made from the counter's cart lines: priced by the engine at the
// moment they are ordered (that price then stays), with the names, options
// and kitchen facts of the dish as they are now.
#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/outlet_catalog.h"

namespace pantrova::cloud::orders {

// `line` in the cart line's wire form; `order` gives the pricing place
// (channel, type, table). VALIDATION_FAILED in the staff's words for a dish
// that cannot be ordered.
nlohmann::json newOrderItem(kernel::Call& call, const kernel::OutletData& outlet, const nlohmann::json& order,
                            const nlohmann::json& line);

// Quantity checked like a cart line's: above 0, at most 999, three decimals.
double checkedQuantity(double quantity);

// The line's amount from its fixed unit price, options and quantity.
void refreshLineTotal(nlohmann::json& item);

}  // namespace pantrova::cloud::orders
