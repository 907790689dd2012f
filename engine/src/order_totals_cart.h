#pragma once
// The counter's own totals of an order with unsent cart lines (or of a cart
// whose order does not exist yet).
#include "order_totals_assembly.h"
#include "pantrova/engine/order_totals.h"

namespace pantrova::engine::internal {

// What that bill is made of, before the offers run. `order` and `draft` may
// be null. Throws on any range error.
AssemblyInput cartInput(const OutletModel& outlet, const Order* order, const CartDraft* draft,
                        std::int64_t nowMs, const TimeZones& zones);

// The bill itself. `order` and `draft` may be null. Throws on any range error.
AssembledBill cartBill(const OutletModel& outlet, const Order* order, const CartDraft* draft,
                       std::int64_t nowMs, const TimeZones& zones);

}  // namespace pantrova::engine::internal
