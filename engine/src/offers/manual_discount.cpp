/*
 * Works out the manual discount for the whole order, then spreads it over the open lines in
 * proportion to what they still cost. Billed lines receive no share, but their value and the
 * manual discount they already had count towards the limits.
 */
#include "offers/manual_discount.h"

#include <algorithm>

namespace pantrova::engine::offers {
namespace {

bool hasValue(const DiscountValue& d) {
  return d.percent ? d.percentValue.count() > 0 : d.flatValue.count() > 0;
}

struct Billed {
  Paise manual;  // manual discount already given on billed lines
  Paise value;   // billed lines' gross less their locked offer amounts
};

Billed billedPart(const Cart& cart) {
  Billed billed;
  for (std::size_t i = 0; i < cart.size(); ++i) {
    const auto& locked = cart.line(i).locked;
    if (!locked) continue;
    billed.manual += locked->manual;
    billed.value += cart.facts(i).gross;
    for (const auto& o : locked->offers) billed.value -= o.amount;
  }
  return billed;
}

}  // namespace

LineAmounts manualShares(const Cart& cart, const LineAmounts& offersGiven,
                         const std::optional<ManualDiscount>& manual) {
  LineAmounts counting(cart.size());
  if (!manual || !hasValue(manual->value)) return counting;
  for (std::size_t i = 0; i < cart.size(); ++i) {
    // Passing true leaves liquor to the outlet's setting alone.
    if (cart.takesDiscount(i, true)) counting[i] = cart.facts(i).gross - offersGiven[i];
  }
  const Paise base = sumOf(counting);
  const Billed billed = billedPart(cart);
  const DiscountValue& value = manual->value;
  // A flat value is meant for the whole order: of 100 with 40 already given on billed lines, 60
  // remains. A percentage applies to the open lines only.
  Paise amount =
      value.percent ? percentOf(base, capAtHundred(value.percentValue)) : value.flatValue - billed.manual;
  if (manual->maxPct)
    amount = std::min(amount, percentOf(base + billed.value, *manual->maxPct) - billed.manual);
  amount = std::min(amount, base);
  // The subtractions above can leave zero or less, which means no shares.
  if (amount.count() <= 0) return LineAmounts(cart.size());
  return allocateLargestRemainder(amount, counting);
}

}  // namespace pantrova::engine::offers
