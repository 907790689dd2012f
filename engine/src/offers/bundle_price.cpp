#include <algorithm>

#include "offers/piece_offers.h"

namespace pantrova::engine::offers {
namespace {

// Where the next bundle starts: a run and the pieces of it already bundled.
struct Cursor {
  std::size_t run = 0;
  std::int64_t offset = 0;
};

// One bundle's pieces, dearest first, as the runs they come from.
struct Bundle {
  std::vector<std::size_t> runOfPiece;
  std::vector<Paise> units;
};

Bundle bundleAt(const PieceRuns& runs, Cursor at, std::int64_t size) {
  Bundle bundle;
  for (std::int64_t taken = 0; taken < size; ++taken) {
    if (at.offset == runs[at.run].count) at = {at.run + 1, 0};
    bundle.runOfPiece.push_back(at.run);
    bundle.units.push_back(runs[at.run].reducible);
    ++at.offset;
  }
  return bundle;
}

Cursor advance(const PieceRuns& runs, Cursor at, std::int64_t pieces) {
  while (pieces > 0) {
    const std::int64_t step = std::min(pieces, runs[at.run].count - at.offset);
    at.offset += step;
    pieces -= step;
    if (at.offset == runs[at.run].count) at = {at.run + 1, 0};
  }
  return at;
}

}  // namespace

PieceUse bundlePrice(const PreparedOffer& offer, const Cart& cart, const PieceState& state) {
  const OfferRule& rule = offer.rule();
  PieceUse use(cart.size());
  if (!rule.price) return use;  // a bundle without its price gives nothing
  const std::int64_t size = atLeastOne(rule.qty);
  const PieceRuns runs = candidateRuns(offer, cart, state, kReachOn);
  std::int64_t piecesLeft = pieceCount(runs);
  std::int64_t bundlesLeft = timesLimit(rule);
  Cursor at;
  while (bundlesLeft > 0 && piecesLeft >= size) {
    const Bundle bundle = bundleAt(runs, at, size);
    const Paise saving = sumOf(bundle.units) - *rule.price;
    if (saving.count() <= 0) break;
    const auto shares = allocateLargestRemainder(saving, bundle.units);
    // Bundles wholly inside one run are all alike: price them once.
    const bool oneRun = bundle.runOfPiece.front() == bundle.runOfPiece.back();
    const std::int64_t alike = oneRun ? std::min((runs[at.run].count - at.offset) / size, bundlesLeft) : 1;
    for (std::size_t p = 0; p < shares.size(); ++p) {
      const PieceRun& run = runs[bundle.runOfPiece[p]];
      use.amounts[run.line] += times(shares[p], alike);
      use.consume(run, alike);
    }
    at = advance(runs, at, alike * size);
    piecesLeft -= alike * size;
    bundlesLeft -= alike;
  }
  return use;
}

}  // namespace pantrova::engine::offers
