/*
 * Gives each line to the one item offer that reduces it most. itemReduction prices a single offer
 * on a single line; applyItemOffers compares those prices line by line, then caps and totals per
 * offer. The taken flags tell which lines were used.
 */
#include "offers/item_offers.h"

#include <algorithm>

namespace pantrova::engine::offers {

Paise itemReduction(const PreparedOffer& offer, const Cart& cart, std::size_t line) {
  if (offer.kind() != OfferKind::ItemOff || !offer.reaches(line, kReachOn)) return Paise{};
  const OfferRule& rule = offer.rule();
  const LineFacts& facts = cart.facts(line);
  const MilliQty quantity = cart.line(line).quantity;
  const Paise unit = rule.addOnsIncluded ? facts.unitWithAddOns : facts.unit;
  const Paise base = timesQuantity(unit, quantity);
  // The rule's fields are tried in order: percent, then flat, then price; the first two decide
  // alone when set.
  if (rule.percent) return std::min(percentOf(base, capAtHundred(*rule.percent)), base);
  // The flat amount is per unit and limited to the unit. A flat 50 on a unit of 30 with quantity 2
  // gives 60, the line's base.
  if (rule.flat) return std::min(timesQuantity(std::min(*rule.flat, unit), quantity), base);
  if (rule.price && unit > *rule.price) return timesQuantity(unit - *rule.price, quantity);
  return Paise{};
}

ItemOffersOutcome applyItemOffers(const std::vector<const PreparedOffer*>& set, const Cart& cart,
                                  const std::vector<bool>& excluded) {
  std::vector<Recorded> candidates;
  for (const PreparedOffer* offer : set) {
    if (offer->kind() == OfferKind::ItemOff) candidates.push_back({offer, LineAmounts(cart.size()), Paise{}});
  }
  ItemOffersOutcome outcome;
  outcome.taken.assign(cart.size(), false);
  for (std::size_t line = 0; line < cart.size(); ++line) {
    if (excluded[line]) continue;
    Recorded* best = nullptr;
    Paise bestAmount;
    for (auto& candidate : candidates) {
      const Paise amount = itemReduction(*candidate.offer, cart, line);
      // Strictly greater, so a tie stays with the earlier offer in the set, and a line where all
      // give 0 is not taken.
      if (amount > bestAmount) best = &candidate, bestAmount = amount;
    }
    if (!best) continue;
    best->amounts[line] = bestAmount;
    outcome.taken[line] = true;
  }
  for (auto& candidate : candidates) {
    // The cap comes after the lines are assigned: a line stays taken, and does not go to another
    // offer, however much the cap cuts.
    capAmounts(candidate.amounts, candidate.offer->cap);
    candidate.total = sumOf(candidate.amounts);
    if (candidate.total.count() > 0) outcome.recorded.push_back(std::move(candidate));
  }
  return outcome;
}

}  // namespace pantrova::engine::offers
