#pragma once
// Suggestions for the guest: what to add to reach an offer.
#include <optional>
#include <string>

#include "offers/prepared_offer.h"

namespace pantrova::engine::offers {

// For an automatic offer that only misses its minimum bill.
std::string minBillHint(Paise shortfall, const std::string& label);

// For a valid offer once the choice is made: a free gift that is not on the
// order yet, or the pieces that would earn one more free piece.
std::optional<std::string> validOfferHint(const PreparedOffer& offer, const Cart& cart, bool applied);

}  // namespace pantrova::engine::offers
