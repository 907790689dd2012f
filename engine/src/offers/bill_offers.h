#pragma once
// "BILL_OFF" offers: a percentage or a flat amount off what the lines still
// cost after the item and piece offers; at most one applies.
#include <optional>
#include <vector>

#include "offers/item_offers.h"

namespace pantrova::engine::offers {

// Each line's gross less what the given amounts take off it.
LineAmounts restsAfter(const Cart& cart, const LineAmounts& given);

// The bill offer of the set that gives most on the rests, shared over its lines.
std::optional<Recorded> bestBillOffer(const std::vector<const PreparedOffer*>& set, const LineAmounts& rests);

}  // namespace pantrova::engine::offers
