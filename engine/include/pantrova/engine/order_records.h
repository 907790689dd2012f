#pragma once
// The cloud's order record (Order with its items, discount, offers and
// invoices) read from its JSON form, and the parts of the order's own bill.
// The one reader of the record: the cloud service, the order-totals operation
// and engine.wasm read an order through it, so an order totals the same
// wherever it is read.
//
// Missing and null mean the same. What every record of its kind carries is
// refused when missing, naming its path ("items[2].unitPrice is missing"): an
// item's quantity and unitPrice, a locked discount's offerId and amount, an
// applied offer's offerId, a refused code's code and reason, a hint's text.
// Every other field takes its default: an item is "ACTIVE", unbilled, charged,
// not liquor, without modifiers, locked discounts or time; an order is
// "DINE_IN" without service charge, discount, codes, totals or offers. A field
// of the wrong type or out of range is refused, never replaced by its default.
#include <cstdint>
#include <string_view>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"
#include "pantrova/engine/offers.h"
#include "pantrova/engine/order_totals.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::engine {

Result<Order> readOrderJson(std::string_view orderJson);

// An item as a bill line: the outlet's tax group of the item (the default one
// when it has none or it is unknown); a no-charge or refill item charges 0.
BillLine billLineOf(const OutletModel& outlet, const OrderItem& item);

// The offers engine's input for the order alone: one line per unbilled item in
// the order's order, then the billed items as lines locked to what their bills
// fixed; the order's codes, removed offers and manual discount; at `nowMs`.
Result<OffersInput> orderOffersInput(const OutletModel& outlet, const Order& order, std::int64_t nowMs,
                                     const TimeZones& zones);

}  // namespace pantrova::engine
