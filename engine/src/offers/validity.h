#pragma once
// Whether an offer may take part in this order at all, and if not, why.
#include <optional>
#include <string>

#include "offers/prepared_offer.h"

namespace pantrova::engine::offers {

struct Refusal {
  std::string reason;
  std::optional<Paise> shortfall;  // set when the minimum bill is what failed
};

// The first check that fails, in the fixed order of the checks; none when valid.
std::optional<Refusal> refusalOf(const PreparedOffer& offer, const Cart& cart);

}  // namespace pantrova::engine::offers
