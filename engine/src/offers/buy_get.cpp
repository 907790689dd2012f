#include <algorithm>

#include "offers/piece_offers.h"

namespace pantrova::engine::offers {
namespace {

// Per buy run, the pieces left once the taken get pieces are set aside on their lines.
std::vector<std::int64_t> buyLeft(const PieceRuns& buyRuns, const PieceRuns& getRuns,
                                  const std::vector<std::int64_t>& getTaken, std::size_t lines) {
  std::vector<std::int64_t> takenOnLine(lines, 0);
  for (std::size_t k = 0; k < getRuns.size(); ++k) takenOnLine[getRuns[k].line] += getTaken[k];
  std::vector<std::int64_t> left(buyRuns.size());
  for (std::size_t k = 0; k < buyRuns.size(); ++k) {
    left[k] = std::max<std::int64_t>(buyRuns[k].count - takenOnLine[buyRuns[k].line], 0);
  }
  return left;
}

std::int64_t total(const std::vector<std::int64_t>& counts) {
  std::int64_t sum = 0;
  for (auto c : counts) sum = checkedAdd(sum, c);
  return sum;
}

}  // namespace

PieceUse buyGetWithGet(const PreparedOffer& offer, const Cart& cart, const PieceState& state) {
  const OfferRule& rule = offer.rule();
  const std::int64_t buyQty = atLeastOne(rule.qty);
  const std::int64_t getQty = atLeastOne(rule.getQty);
  const PieceRuns getRuns = candidateRuns(offer, cart, state, kReachGet);
  const PieceRuns buyRuns = candidateRuns(offer, cart, state, kReachOn);
  const auto fits = [&](std::int64_t times) {
    const auto left = buyLeft(buyRuns, getRuns, cheapestTaken(getRuns, times * getQty), cart.size());
    return static_cast<Wide>(total(left)) >= static_cast<Wide>(times) * buyQty;
  };
  // The buy pieces left only shrink as J grows while the J × qty needed grows,
  // so the largest J that fits (the first of a descending search) is found by bisection.
  std::int64_t low = 0;
  std::int64_t high = std::min(timesLimit(rule), pieceCount(getRuns) / getQty);
  while (low < high) {
    const std::int64_t mid = low + (high - low + 1) / 2;
    if (fits(mid))
      low = mid;
    else
      high = mid - 1;
  }
  PieceUse use(cart.size());
  if (low == 0) return use;

  const auto getTaken = cheapestTaken(getRuns, low * getQty);
  for (std::size_t k = 0; k < getRuns.size(); ++k) use.reduce(getRuns[k], getTaken[k], buyGetPercent(rule));
  const auto left = buyLeft(buyRuns, getRuns, getTaken, cart.size());
  std::int64_t needed = low * buyQty;
  for (std::size_t k = 0; k < buyRuns.size() && needed > 0; ++k) {
    const std::int64_t take = std::min(left[k], needed);
    use.consume(buyRuns[k], take);
    needed -= take;
  }
  return use;
}

PieceUse buyGetInGroups(const PreparedOffer& offer, const Cart& cart, const PieceState& state) {
  const OfferRule& rule = offer.rule();
  const std::int64_t buyQty = atLeastOne(rule.qty);
  const std::int64_t getQty = atLeastOne(rule.getQty);
  const std::int64_t groupSize = checkedAdd(buyQty, getQty);
  const PieceRuns runs = candidateRuns(offer, cart, state, kReachOn);
  const std::int64_t covered = std::min(timesLimit(rule), pieceCount(runs) / groupSize) * groupSize;
  // How many of the first n pieces sit on the last getQty places of their group.
  const auto reducedAmong = [&](std::int64_t n) {
    return n / groupSize * getQty + std::max<std::int64_t>(n % groupSize - buyQty, 0);
  };
  PieceUse use(cart.size());
  std::int64_t start = 0;
  for (const PieceRun& run : runs) {
    const std::int64_t from = std::min(start, covered);
    const std::int64_t to = std::min(start + run.count, covered);
    const std::int64_t reduced = reducedAmong(to) - reducedAmong(from);
    use.reduce(run, reduced, buyGetPercent(rule));
    use.consume(run, to - from - reduced);
    start += run.count;
  }
  return use;
}

}  // namespace pantrova::engine::offers
