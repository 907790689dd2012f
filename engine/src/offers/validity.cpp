/*
 * Runs an offer through a fixed chain of checks and returns the first refusal, so the order of the
 * checks decides which message is shown. It relies on a prepared offer, whose window flags and
 * already given amount were computed for the same cart.
 */
#include "offers/validity.h"

namespace pantrova::engine::offers {
namespace {

// One unlocked line inside the window is enough. Locked lines are passed over, and the context's
// clock decides only when no unlocked line exists, as in an empty or fully billed cart.
bool inWindowSomewhere(const PreparedOffer& offer, const Cart& cart) {
  bool anyUnlocked = false;
  for (std::size_t i = 0; i < cart.size(); ++i) {
    if (cart.isLocked(i)) continue;
    anyUnlocked = true;
    if (offer.inWindow(i)) return true;
  }
  return !anyUnlocked && offer.windowAtContext;
}

bool allowsOrderKind(const OfferWhen& when, const OffersContext& context) {
  return (when.channels.empty() || holds(when.channels, context.channel)) &&
         (when.orderTypes.empty() || holds(when.orderTypes, context.orderType));
}

bool usedUp(const PreparedOffer& prepared) {
  // An offer that already gave on this order's bills keeps serving the order.
  if (prepared.alreadyGiven.count() > 0) return false;
  const Offer& offer = *prepared.offer;
  // Reaching a limit exactly counts as used up: with a limit of 5, the fifth recorded use closes
  // the offer.
  return (offer.usageLimit && offer.usedCount >= *offer.usageLimit) ||
         (offer.budget && offer.givenAmount >= *offer.budget);
}

bool needsGuest(const Offer& offer) {
  const auto& guest = offer.rule.when.guest;
  return (guest && !guest->empty() && *guest != "ANY") || offer.perGuestLimit.has_value();
}

}  // namespace

std::optional<Refusal> refusalOf(const PreparedOffer& prepared, const Cart& cart) {
  const Offer& offer = *prepared.offer;
  const OffersContext& context = cart.context();
  if (!offer.isActive) return Refusal{"This offer is switched off", {}};
  if (!offer.outletIds.empty() && !holds(offer.outletIds, context.outletId)) {
    return Refusal{"Not valid at this outlet", {}};
  }
  // Both ends are inclusive: an offer is valid at the exact millisecond it starts and at the one
  // it ends.
  if (offer.validFromMs && *offer.validFromMs > context.nowMs)
    return Refusal{"This offer has not started yet", {}};
  if (offer.validToMs && *offer.validToMs < context.nowMs) return Refusal{"This offer has ended", {}};
  if (!inWindowSomewhere(prepared, cart)) return Refusal{"Not valid at this day or time", {}};
  if (!allowsOrderKind(offer.rule.when, context)) return Refusal{"Not valid for this kind of order", {}};
  if (usedUp(prepared)) return Refusal{"This offer is used up", {}};
  if (needsGuest(offer) && (!context.guest || context.guest->empty())) {
    return Refusal{"Add the guest's mobile number first", {}};
  }
  const auto& minBill = offer.rule.when.minBill;
  // A minimum of 50000 paise against a gross of 42000 gives a shortfall of 8000; a gross equal to
  // the minimum passes.
  if (minBill && cart.billGross() < *minBill) {
    const Paise shortfall = *minBill - cart.billGross();
    return Refusal{"Add " + shortRupees(shortfall) + " more to use this offer", shortfall};
  }
  return std::nullopt;
}

}  // namespace pantrova::engine::offers
