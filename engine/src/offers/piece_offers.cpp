/*
 * Routes a piece offer to the function for its kind and implements the gift itself. The result is
 * only a proposal: the state is read, not changed.
 */
#include "offers/piece_offers.h"

#include <algorithm>

namespace pantrova::engine::offers {

bool isPieceOffer(OfferKind kind) {
  return kind == OfferKind::BuyGet || kind == OfferKind::BundlePrice || kind == OfferKind::Gift;
}

PieceUse gift(const PreparedOffer& offer, const Cart& cart, const PieceState& state) {
  const OfferRule& rule = offer.rule();
  PieceUse use(cart.size());
  if (!rule.giftItemId) return use;
  const PieceRuns runs = candidateRuns(offer, cart, state, kReachGift);
  // A missing limit, or one below 1, means one gift per bill.
  const std::int64_t limit = rule.maxTimesPerBill && *rule.maxTimesPerBill >= 1 ? *rule.maxTimesPerBill : 1;
  // Capped by the pieces present: a limit of 3 with 2 free pieces gives 2.
  const auto taken = cheapestTaken(runs, std::min(limit, pieceCount(runs)));
  for (std::size_t k = 0; k < runs.size(); ++k) use.reduce(runs[k], taken[k], BasisPoints::hundredPercent());
  return use;
}

PieceUse pieceOfferUse(const PreparedOffer& offer, const Cart& cart, const PieceState& state) {
  switch (offer.kind()) {
    case OfferKind::BuyGet:
      // A separate get set selects another algorithm from buying and getting within one set.
      return offer.rule().get ? buyGetWithGet(offer, cart, state) : buyGetInGroups(offer, cart, state);
    case OfferKind::BundlePrice:
      return bundlePrice(offer, cart, state);
    case OfferKind::Gift:
      return gift(offer, cart, state);
    default:
      return PieceUse(cart.size());
  }
}

}  // namespace pantrova::engine::offers
