#pragma once
// The cashier's manual discount on what the lines still cost after the
// offers, within the cap of its maxPct over the whole order.
#include <optional>

#include "offers/cart.h"

namespace pantrova::engine::offers {

// Per line, its share of the manual discount.
LineAmounts manualShares(const Cart& cart, const LineAmounts& offersGiven,
                         const std::optional<ManualDiscount>& manual);

}  // namespace pantrova::engine::offers
