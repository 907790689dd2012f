/*
 * Supplies the steps that piece offers share: candidateRuns lists the usable pieces, cheapestTaken
 * picks from the cheap end, and PieceUse::reduce books the amount and the consumption together.
 */
#include "offers/piece_runs.h"

#include <algorithm>
#include <limits>

namespace pantrova::engine::offers {

PieceState::PieceState(const Cart& cart, std::vector<bool> excludedLines)
    : available(cart.size()), excluded(std::move(excludedLines)) {
  for (std::size_t i = 0; i < cart.size(); ++i) available[i] = cart.facts(i).pieces;
}

void PieceUse::reduce(const PieceRun& run, std::int64_t pieces, BasisPoints percent) {
  // The percentage is taken on one piece and then multiplied, so any rounding happens per piece,
  // not on the run's total.
  amounts[run.line] += times(percentOf(run.reducible, capAtHundred(percent)), pieces);
  consume(run, pieces);
}

PieceRuns candidateRuns(const PreparedOffer& offer, const Cart& cart, const PieceState& state, Reach wanted) {
  PieceRuns runs;
  for (const std::size_t i : cart.dearestFirst()) {
    // Following dearestFirst here is what gives the runs the order that cheapestTaken relies on.
    if (state.excluded[i] || state.available[i] <= 0 || !offer.reaches(i, wanted)) continue;
    const auto& facts = cart.facts(i);
    runs.push_back(
        {i, state.available[i], facts.unit, offer.rule().addOnsIncluded ? facts.unitWithAddOns : facts.unit});
  }
  return runs;
}

std::int64_t pieceCount(const PieceRuns& runs) {
  std::int64_t count = 0;
  for (const auto& r : runs) count = checkedAdd(count, r.count);
  return count;
}

std::vector<std::int64_t> cheapestTaken(const PieceRuns& runs, std::int64_t pieces) {
  std::vector<std::int64_t> taken(runs.size(), 0);
  // Walks from the last run back. Runs of 2 and 3 with 4 pieces wanted give 1 and 3. Asking for
  // more than exist takes everything.
  for (std::size_t k = runs.size(); k-- > 0 && pieces > 0;) {
    taken[k] = std::min(runs[k].count, pieces);
    pieces -= taken[k];
  }
  return taken;
}

std::int64_t timesLimit(const OfferRule& rule) {
  if (!rule.maxTimesPerBill) return std::numeric_limits<std::int64_t>::max();
  // A negative limit counts as 0, so the offer applies no times.
  return std::max<std::int64_t>(*rule.maxTimesPerBill, 0);
}

}  // namespace pantrova::engine::offers
