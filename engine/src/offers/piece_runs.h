#pragma once
// Pieces for the piece offers, kept as runs: the free pieces of one line share
// one unit, so a run is a line and a count, never one entry per piece.
#include <cstdint>
#include <vector>

#include "offers/prepared_offer.h"

namespace pantrova::engine::offers {

struct PieceRun {
  std::size_t line = 0;
  std::int64_t count = 0;
  Paise unit;       // orders the pieces
  Paise reducible;  // what reducing one piece by 100 % takes off (add-ons when included)
};
// Dearest first, equal units in line order.
using PieceRuns = std::vector<PieceRun>;

// The pieces still free in one plan.
struct PieceState {
  std::vector<std::int64_t> available;  // per line
  std::vector<bool> excluded;           // lines that an item offer took
  PieceState(const Cart& cart, std::vector<bool> excludedLines);
};

// What one piece offer gives and takes, per line.
struct PieceUse {
  LineAmounts amounts;
  std::vector<std::int64_t> consumed;
  explicit PieceUse(std::size_t lines) : amounts(lines), consumed(lines, 0) {}
  void consume(const PieceRun& run, std::int64_t pieces) { consumed[run.line] += pieces; }
  // Reduces `pieces` pieces of the run by the percentage (capped at 100) and consumes them.
  void reduce(const PieceRun& run, std::int64_t pieces, BasisPoints percent);
};

// The free pieces of the lines the offer reaches with the `wanted` set.
PieceRuns candidateRuns(const PreparedOffer& offer, const Cart& cart, const PieceState& state, Reach wanted);
std::int64_t pieceCount(const PieceRuns& runs);
// Per run, how many of the `pieces` cheapest pieces (taken from the end) it gives.
std::vector<std::int64_t> cheapestTaken(const PieceRuns& runs, std::int64_t pieces);
// maxTimesPerBill, or no limit.
std::int64_t timesLimit(const OfferRule& rule);

}  // namespace pantrova::engine::offers
