/*
 * Picks the one bill offer that takes most off what the lines still cost, then shares its amount
 * over the eligible lines in proportion to their rests. The rests must be worked out after the
 * earlier offers.
 */
#include "offers/bill_offers.h"

#include <algorithm>

namespace pantrova::engine::offers {
namespace {

LineAmounts eligibleRests(const PreparedOffer& offer, const LineAmounts& rests) {
  LineAmounts counted(rests.size());
  for (std::size_t i = 0; i < rests.size(); ++i) {
    // Other lines stay at zero rather than being dropped, so indexes still match the cart and the
    // sharing gives them nothing.
    if (offer.eligible(i)) counted[i] = rests[i];
  }
  return counted;
}

Paise billOfferAmount(const PreparedOffer& offer, Paise base) {
  const OfferRule& rule = offer.rule();
  Paise amount;
  if (rule.percent) {
    amount = percentOf(base, capAtHundred(*rule.percent));
  } else if (rule.flat) {
    // This can fall below zero when more was already given than the flat amount.
    amount = *rule.flat - offer.alreadyGiven;
  }
  if (offer.cap) amount = std::min(amount, *offer.cap);
  return std::min(amount, base);
}

}  // namespace

LineAmounts restsAfter(const Cart& cart, const LineAmounts& given) {
  LineAmounts rests(cart.size());
  for (std::size_t i = 0; i < cart.size(); ++i) rests[i] = cart.facts(i).gross - given[i];
  return rests;
}

std::optional<Recorded> bestBillOffer(const std::vector<const PreparedOffer*>& set,
                                      const LineAmounts& rests) {
  const PreparedOffer* best = nullptr;
  Paise bestAmount;
  for (const PreparedOffer* offer : set) {
    if (offer->kind() != OfferKind::BillOff) continue;
    const Paise amount = billOfferAmount(*offer, sumOf(eligibleRests(*offer, rests)));
    // The strict comparison keeps the earlier offer on a tie and passes over amounts of zero or
    // less.
    if (amount > bestAmount) best = offer, bestAmount = amount;
  }
  if (!best) return std::nullopt;
  return Recorded{best, allocateLargestRemainder(bestAmount, eligibleRests(*best, rests)), bestAmount};
}

}  // namespace pantrova::engine::offers
