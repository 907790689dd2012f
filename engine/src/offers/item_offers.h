#pragma once
// "ITEM_OFF" offers: a percentage, a flat amount per unit or a fixed unit
// price on matching lines; each line takes at most the one that gives most.
#include <vector>

#include "offers/prepared_offer.h"

namespace pantrova::engine::offers {

// What an offer recorded in a plan gives each line (after its cap).
struct Recorded {
  const PreparedOffer* offer = nullptr;
  LineAmounts amounts;
  Paise total;
};

// The reduction the item offer gives one line; 0 when it does not reach it.
Paise itemReduction(const PreparedOffer& offer, const Cart& cart, std::size_t line);

struct ItemOffersOutcome {
  std::vector<Recorded> recorded;  // in the set's order, only those giving above 0
  std::vector<bool> taken;         // lines that an item offer took
};

// The item offers of the set on every line not excluded.
ItemOffersOutcome applyItemOffers(const std::vector<const PreparedOffer*>& set, const Cart& cart,
                                  const std::vector<bool>& excluded);

}  // namespace pantrova::engine::offers
