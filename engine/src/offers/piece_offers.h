#pragma once
// The piece offers: buy some get some, bundles at a fixed price, free gifts.
// Each works on the pieces still free and says what it would give and take.
#include "offers/piece_runs.h"

namespace pantrova::engine::offers {

bool isPieceOffer(OfferKind kind);

// Dispatches on the offer's kind; an empty use for any other kind.
PieceUse pieceOfferUse(const PreparedOffer& offer, const Cart& cart, const PieceState& state);

PieceUse buyGetWithGet(const PreparedOffer& offer, const Cart& cart, const PieceState& state);
PieceUse buyGetInGroups(const PreparedOffer& offer, const Cart& cart, const PieceState& state);
PieceUse bundlePrice(const PreparedOffer& offer, const Cart& cart, const PieceState& state);
PieceUse gift(const PreparedOffer& offer, const Cart& cart, const PieceState& state);

// qty and getQty count at least 1.
inline std::int64_t atLeastOne(std::int64_t n) { return n < 1 ? 1 : n; }
inline BasisPoints buyGetPercent(const OfferRule& rule) {
  return rule.percent.value_or(BasisPoints::hundredPercent());
}

}  // namespace pantrova::engine::offers
