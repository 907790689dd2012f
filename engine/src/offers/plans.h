#pragma once
// Evaluating a set of offers together: piece offers and item offers in the
// two possible orders, the better of the two, then the best bill offer.
#include <vector>

#include "offers/item_offers.h"

namespace pantrova::engine::offers {

struct Choice {
  std::vector<Recorded> recorded;  // in the order recorded; the bill offer last
  Paise total;
};

Choice evaluateTogether(std::vector<const PreparedOffer*> set, const Cart& cart);

// Per line, the sum of what the recorded offers give it.
LineAmounts givenPerLine(const std::vector<Recorded>& recorded, std::size_t lines);

}  // namespace pantrova::engine::offers
