#include "offers/prepared_offer.h"

#include <algorithm>

#include "pantrova/engine/clock.h"

namespace pantrova::engine::offers {
namespace {

struct Window {
  int start = 0;
  int end = 0;  // equal to start: the whole counted day
};

Window windowOf(const OfferWhen& when) {
  if (!when.from || !when.to) return {};
  return {parseTimeOfDay(*when.from), parseTimeOfDay(*when.to)};
}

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

}  // namespace

PreparedOffer prepareOffer(const Offer& offer, const Cart& cart) {
  PreparedOffer p;
  p.offer = &offer;
  p.code = offerCode(offer);
  const OfferRule& rule = offer.rule;
  const auto& days = rule.when.days;
  const auto dayCounts = [&days](int day) { return days.empty() || holds(days, day); };
  const Window window = windowOf(rule.when);
  const auto contains = [&](OutletClock clock) {
    return windowContains(dayCounts, window.start, window.end, clock);
  };
  p.windowAtContext = contains(cart.context().clock);
  p.inWindow.resize(cart.size());
  p.eligible.resize(cart.size());
  p.reach.resize(cart.size());
  for (std::size_t i = 0; i < cart.size(); ++i) {
    const OfferLine& line = cart.line(i);
    // Lines without a clock of their own share the context's answer.
    p.inWindow[i] = line.clock ? contains(*line.clock) : p.windowAtContext;
    p.eligible[i] = p.inWindow[i] && cart.takesDiscount(i, rule.alcohol);
    if (!p.eligible[i]) continue;
    const auto in = [&](const OfferTarget& target) { return target.matches(line.itemId, line.categoryId); };
    p.reach[i] = (in(rule.on) ? kReachOn : 0) | (rule.get && in(*rule.get) ? kReachGet : 0) |
                 (rule.giftItemId && line.itemId == *rule.giftItemId ? kReachGift : 0);
  }
  p.alreadyGiven = cart.lockedAmountOf(offer.id);
  p.cap = remainingCap(offer, p.alreadyGiven);
  return p;
}

void capAmounts(LineAmounts& amounts, const std::optional<Paise>& cap) {
  if (cap && sumOf(amounts) > *cap) amounts = allocateLargestRemainder(*cap, amounts);
}

}  // namespace pantrova::engine::offers
