/*
 * Resolves an offer's terms against one cart into per-line flags and a remaining cap, so that
 * later steps read bits instead of repeating window and dish checks. The terms are kept by pointer
 * and must outlive the prepared offer.
 */
#include "offers/prepared_offer.h"

#include <algorithm>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"

namespace pantrova::engine::offers {
namespace {

// The tighter limit wins: a maximum of 100 with 30 already given leaves 70, and a budget with 50
// left lowers that to 50. A maximum of zero counts as no maximum, while a budget of zero gives a
// cap of zero.
std::optional<Paise> remainingCap(const Offer& offer, Paise alreadyGiven) {
  std::optional<Paise> cap;
  const auto& maxDiscount = offer.rule.maxDiscount;
  if (maxDiscount && maxDiscount->count() > 0) cap = *maxDiscount - alreadyGiven;
  if (offer.budget) {
    const Paise left = *offer.budget - offer.givenAmount;
    cap = cap ? std::min(*cap, left) : left;
  }
  if (cap && cap->count() < 0) cap = Paise{};
  return cap;
}

std::uint8_t reachOf(const OfferTerms& terms, const Cart& cart, std::size_t i) {
  const NameId item = cart.itemName(i);
  const auto category = cart.categoryName(i);
  std::uint8_t reach = terms.on.matches(item, category) ? kReachOn : 0;
  if (terms.get && terms.get->matches(item, category)) reach |= kReachGet;
  if (terms.gift && item == *terms.gift) reach |= kReachGift;
  return reach;
}

}  // namespace

PreparedOffer prepareOffer(const OfferTerms& terms, const Cart& cart) {
  if (terms.badTime) throw RangeError(*terms.badTime);
  PreparedOffer p;
  p.offer = terms.offer;
  p.terms = &terms;
  const OfferRule& rule = terms.offer->rule;
  const auto& days = rule.when.days;
  const auto dayCounts = [&days](int day) { return days.empty() || holds(days, day); };
  const auto contains = [&](OutletClock clock) {
    return windowContains(dayCounts, terms.windowStart, terms.windowEnd, clock);
  };
  p.windowAtContext = contains(cart.context().clock);
  p.flags.assign(cart.size(), 0);
  for (std::size_t i = 0; i < cart.size(); ++i) {
    const OfferLine& line = cart.line(i);
    // Lines without a clock of their own share the context's answer.
    if (!(line.clock ? contains(*line.clock) : p.windowAtContext)) continue;
    p.flags[i] = PreparedOffer::kInWindow;
    // The line keeps its window bit, which the validity check reads, but gets no reach bits. A
    // reach bit therefore implies eligibility.
    if (!cart.takesDiscount(i, rule.alcohol)) continue;
    p.flags[i] |= PreparedOffer::kEligible | reachOf(terms, cart, i);
  }
  p.alreadyGiven = cart.lockedAmountOf(terms.offer->id);
  p.cap = remainingCap(*terms.offer, p.alreadyGiven);
  return p;
}

void capAmounts(LineAmounts& amounts, const std::optional<Paise>& cap) {
  // Amounts of 300 and 100 under a cap of 200 become 150 and 50.
  if (cap && sumOf(amounts) > *cap) amounts = allocateLargestRemainder(*cap, amounts);
}

}  // namespace pantrova::engine::offers
