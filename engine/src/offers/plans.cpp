/*
 * Tries a set of offers on a cart in two orders, piece offers before item offers and the reverse,
 * and keeps the order that gives more. Both passes walk the set by priority and share one rule:
 * pieces or lines used by the first group are withheld from the second. The best bill offer is
 * chosen afterwards, on what the kept discounts leave of the lines.
 */
#include "offers/plans.h"

#include <algorithm>

#include "offers/bill_offers.h"
#include "offers/piece_offers.h"

namespace pantrova::engine::offers {
namespace {

using OfferSet = std::vector<const PreparedOffer*>;

// Equal priorities fall back to the smaller id, so the result does not depend on the order in
// which the caller listed the offers.
void orderByPriority(OfferSet& set) {
  std::stable_sort(set.begin(), set.end(), [](const PreparedOffer* a, const PreparedOffer* b) {
    if (a->offer->priority != b->offer->priority) return a->offer->priority > b->offer->priority;
    return a->offer->id < b->offer->id;
  });
}

// An offer that reaches no free piece gives nothing: no need to work it out.
bool reachesFreePieces(const PreparedOffer& offer, const Cart& cart, const PieceState& state) {
  for (std::size_t i = 0; i < cart.size(); ++i) {
    if (offer.reachesAny(i) && !state.excluded[i] && state.available[i] > 0) return true;
  }
  return false;
}

// Runs the set's piece offers in order on the free pieces; marks the lines they touch.
void applyPieceOffers(const OfferSet& set, const Cart& cart, PieceState& state,
                      std::vector<Recorded>& recorded, std::vector<bool>& touched) {
  for (const PreparedOffer* offer : set) {
    if (!isPieceOffer(offer->kind()) || !reachesFreePieces(*offer, cart, state)) continue;
    PieceUse use = pieceOfferUse(*offer, cart, state);
    capAmounts(use.amounts, offer->cap);
    const Paise total = sumOf(use.amounts);
    // An offer that gives nothing must leave before the loop below, or it would use up pieces a
    // later offer could still discount.
    if (total.count() <= 0) continue;
    for (std::size_t i = 0; i < cart.size(); ++i) {
      // A line counts as touched once pieces are consumed, even if its own amount is zero.
      if (use.consumed[i] == 0) continue;
      state.available[i] -= use.consumed[i];
      touched[i] = true;
    }
    recorded.push_back({offer, std::move(use.amounts), total});
  }
}

Choice piecesFirst(const OfferSet& set, const Cart& cart) {
  Choice plan;
  PieceState state(cart, std::vector<bool>(cart.size(), false));
  std::vector<bool> touched(cart.size(), false);
  applyPieceOffers(set, cart, state, plan.recorded, touched);
  // The touched lines are passed on so that item offers work around them.
  for (auto& r : applyItemOffers(set, cart, touched).recorded) plan.recorded.push_back(std::move(r));
  return plan;
}

Choice itemsFirst(const OfferSet& set, const Cart& cart) {
  ItemOffersOutcome items = applyItemOffers(set, cart, std::vector<bool>(cart.size(), false));
  Choice plan{std::move(items.recorded), Paise{}};
  // Only the recorded list was moved out above; the taken lines are still intact and become the
  // excluded lines here.
  PieceState state(cart, items.taken);
  std::vector<bool> touched(cart.size(), false);
  applyPieceOffers(set, cart, state, plan.recorded, touched);
  return plan;
}

Paise totalOf(const std::vector<Recorded>& recorded) {
  Paise total;
  for (const auto& r : recorded) total += r.total;
  return total;
}

}  // namespace

LineAmounts givenPerLine(const std::vector<Recorded>& recorded, std::size_t lines) {
  LineAmounts given(lines);
  for (const auto& r : recorded) {
    for (std::size_t i = 0; i < lines; ++i) given[i] += r.amounts[i];
  }
  return given;
}

Choice evaluateTogether(OfferSet set, const Cart& cart) {
  orderByPriority(set);
  Choice a = piecesFirst(set, cart);
  Choice b = itemsFirst(set, cart);
  a.total = totalOf(a.recorded);
  b.total = totalOf(b.recorded);
  // A tie keeps the pieces-first plan: 300 against 300 stays with a, 300 against 301 switches to
  // b.
  Choice kept = b.total > a.total ? std::move(b) : std::move(a);
  const LineAmounts rests = restsAfter(cart, givenPerLine(kept.recorded, cart.size()));
  if (auto bill = bestBillOffer(set, rests)) {
    kept.total += bill->total;
    kept.recorded.push_back(std::move(*bill));
  }
  return kept;
}

}  // namespace pantrova::engine::offers
