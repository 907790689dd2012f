/*
 * Does the money arithmetic in whole paise, basis points and thousandths of a quantity, so that
 * doubles appear only on the way in and out. Percentages, quantities and tax splits go through one
 * half-away-from-zero division, which works in 64 bits when the values fit and in Wide otherwise.
 * Sharing an amount over lines uses largest remainders, so the shares add up to the amount
 * whenever it and some weight are positive.
 */
#include "pantrova/engine/money.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "number_text.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine {
namespace {

// Largest integer a double (and the page's numbers) holds exactly.
constexpr double kMaxExact = 9007199254740991.0;

// Nearest integer, an exact half toward positive infinity (the page's Math.round).
Result<std::int64_t> roundScaled(double value, double scale, const char* what) {
  if (!std::isfinite(value)) return EngineError{ErrorKind::Range, what + numberText(value)};
  const double scaled = value * scale;
  const double floor = std::floor(scaled);
  // With floor, -2.5 gives -3 and a rest of 0.5, so it becomes -2, while 2.5 becomes 3. Comparing
  // the rest avoids adding 0.5 first, which can itself round up a value just under a half.
  const double rounded = (scaled - floor) >= 0.5 ? floor + 1 : floor;
  // This must come before the cast, because converting a double outside the 64-bit range is
  // undefined.
  if (std::fabs(rounded) > kMaxExact) return EngineError{ErrorKind::Range, what + numberText(value)};
  return static_cast<std::int64_t>(rounded);
}

template <class Unit>
Result<Unit> wrap(Result<std::int64_t> raw) {
  if (!raw.ok()) return raw.error();
  return Unit::of(raw.value());
}

}  // namespace

namespace internal {
namespace {

// Below this, 2n + d and 2d stay within 64 bits. 128-bit division is a library
// call in WebAssembly, and the amounts of real bills are far below it.
constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 61;

// Adds half the divisor by doubling both sides, so odd divisors stay exact: 5 / 2 gives (10 + 2) /
// 4 = 3. Negatives are mirrored, so -5 / 2 gives -3. Needs d above zero.
template <class Int>
Int halfAwayQuotient(Int n, Int d) {
  return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

}  // namespace

std::int64_t roundDiv(Wide n, Wide d) {
  if (n > -kNarrowLimit && n < kNarrowLimit && d < kNarrowLimit) {
    return halfAwayQuotient(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d));
  }
  return narrow(halfAwayQuotient(n, d));
}

std::int64_t roundDivProduct(std::int64_t a, std::int64_t b, std::int64_t d) {
  std::int64_t product;
  // An overflowing product is multiplied again in Wide; the value left in product is not used
  // then.
  if (!__builtin_mul_overflow(a, b, &product)) return roundDiv(product, d);
  return roundDiv(static_cast<Wide>(a) * b, d);
}
}  // namespace internal

Result<Paise> toPaise(double rupees) { return wrap<Paise>(roundScaled(rupees, 100, "Invalid amount: ")); }
Result<BasisPoints> toBasisPoints(double percent) {
  return wrap<BasisPoints>(roundScaled(percent, 100, "Invalid percent: "));
}
Result<MilliQty> toMilliQuantity(double quantity) {
  return wrap<MilliQty>(roundScaled(quantity, 1000, "Invalid quantity: "));
}
double toRupees(Paise paise) { return static_cast<double>(paise.count()) / 100.0; }
double toPercent(BasisPoints bp) { return static_cast<double>(bp.count()) / 100.0; }
double toQuantity(MilliQty qty) { return static_cast<double>(qty.count()) / 1000.0; }

Result<std::int64_t> divideHalfAway(std::int64_t numerator, std::int64_t divisor) {
  if (divisor <= 0) return EngineError{ErrorKind::Range, "Divisor must be positive"};
  return guarded([&] { return internal::roundDiv(numerator, divisor); });
}

// Written for Wide so that n + d − 1 and −n cannot overflow; int64 when they cannot anyway.
template <class Int>
Int ceilQuotient(Int n, Int d) {
  // Division truncates toward zero, which already is the ceiling for negatives: 101 / 100 gives
  // 200 / 100 = 2, and -101 / 100 gives -1.
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}
template <class Int>
Int floorQuotient(Int n, Int d) {
  // The mirror of the ceiling: -101 / 100 gives -(200 / 100) = -2, where plain division would give
  // -1.
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}
bool narrowEnough(std::int64_t n, std::int64_t d) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 62;
  return n > -kLimit && n < kLimit && d < kLimit;
}

std::int64_t divideCeil(std::int64_t n, std::int64_t d) {
  if (narrowEnough(n, d)) return ceilQuotient(n, d);
  return static_cast<std::int64_t>(ceilQuotient<Wide>(n, d));
}

std::int64_t divideFloor(std::int64_t n, std::int64_t d) {
  if (narrowEnough(n, d)) return floorQuotient(n, d);
  return static_cast<std::int64_t>(floorQuotient<Wide>(n, d));
}

namespace {

// A negative weight counts as zero, so it neither lowers the sum nor earns a share.
std::int64_t weightOf(std::int64_t w) { return std::max<std::int64_t>(w, 0); }
std::int64_t weightOf(Paise w) { return weightOf(w.count()); }

// The sharing itself, in Int: Wide always holds total × weight; int64 when the caller checked it does.
template <class Int, class Weight>
std::vector<Paise> shareOut(Paise total, const std::vector<Weight>& weights, Int sum) {
  std::vector<Paise> shares(weights.size());
  std::vector<Int> remainders(weights.size());
  Int given = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    const Int product = static_cast<Int>(total.count()) * weightOf(weights[i]);
    // Rounds each share down and keeps what was cut off. 100 paise over weights 1, 1, 1 gives 33
    // each with remainder 1, leaving one paisa to hand out.
    shares[i] = Paise::of(static_cast<std::int64_t>(product / sum));
    remainders[i] = product % sum;
    given += shares[i].count();
  }
  std::vector<std::size_t> order(weights.size());
  std::iota(order.begin(), order.end(), 0);
  // The sort must be stable so that equal remainders favour the earlier line; in the example the
  // shares become 34, 33, 33.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
  Int left = total.count() - given;
  // One pass is enough, because the paise left over are fewer than the lines with a remainder
  // above zero.
  for (std::size_t k = 0; left > 0 && k < order.size(); ++k) {
    if (weightOf(weights[order[k]]) <= 0) continue;
    shares[order[k]] += Paise::of(1);
    --left;
  }
  return shares;
}

template <class Weight>
std::vector<Paise> allocate(Paise total, const std::vector<Weight>& weights) {
  Wide sum = 0;
  std::int64_t largest = 0;
  for (auto w : weights) {
    sum += weightOf(w);
    largest = std::max(largest, weightOf(w));
  }
  // With nothing to share or no weight to share by, each line still gets an entry of zero, and the
  // division by sum is avoided.
  if (total.count() <= 0 || sum <= 0) return std::vector<Paise>(weights.size());
  std::int64_t largestProduct;
  // No line's product exceeds total times the largest weight, so this one check covers them all.
  const bool narrowFits = sum < std::numeric_limits<std::int64_t>::max() &&
                          !__builtin_mul_overflow(total.count(), largest, &largestProduct);
  if (narrowFits) return shareOut<std::int64_t>(total, weights, static_cast<std::int64_t>(sum));
  return shareOut<Wide>(total, weights, sum);
}

}  // namespace

std::vector<Paise> allocateLargestRemainder(Paise total, const std::vector<std::int64_t>& weights) {
  return allocate(total, weights);
}

std::vector<Paise> allocateLargestRemainder(Paise total, const std::vector<Paise>& weights) {
  return allocate(total, weights);
}

BasisPoints capAtHundred(BasisPoints bp) { return std::min(bp, BasisPoints::hundredPercent()); }

Paise percentOf(Paise amount, BasisPoints bp) {
  return Paise::of(internal::roundDivProduct(amount.count(), bp.count(), 10'000));
}

Paise timesQuantity(Paise unit, MilliQty qty) {
  return Paise::of(internal::roundDivProduct(unit.count(), qty.count(), 1'000));
}

Paise discountValue(const std::optional<DiscountValue>& discount, Paise base) {
  if (!discount || base.count() <= 0) return Paise{};
  if (discount->percent) {
    if (discount->percentValue.count() <= 0) return Paise{};
    // The rate is capped at 100 percent and the result at the base, so a discount cannot take off
    // more than there is.
    return std::min(percentOf(base, capAtHundred(discount->percentValue)), base);
  }
  if (discount->flatValue.count() <= 0) return Paise{};
  return std::min(discount->flatValue, base);
}

RoundOffMode roundOffModeFrom(const std::optional<std::string>& text) {
  // Missing text means rounding to the nearest rupee, but unrecognised text means no rounding.
  if (!text) return RoundOffMode::Nearest1;
  if (*text == "NEAREST_1") return RoundOffMode::Nearest1;
  if (*text == "NEAREST_0_50") return RoundOffMode::Nearest050;
  if (*text == "UP_1") return RoundOffMode::Up1;
  if (*text == "DOWN_1") return RoundOffMode::Down1;
  return RoundOffMode::None;
}

Paise applyRoundOff(Paise amount, RoundOffMode mode) {
  const auto a = amount.count();
  switch (mode) {
    // 1049 paise becomes 1000 and 1050 becomes 1100. Multiplying back can pass the 64-bit range
    // near its ends, hence Wide and narrow.
    case RoundOffMode::Nearest1: return Paise::of(narrow(static_cast<Wide>(internal::roundDiv(a, 100)) * 100));
    case RoundOffMode::Nearest050: return Paise::of(narrow(static_cast<Wide>(internal::roundDiv(a, 50)) * 50));
    case RoundOffMode::Up1: return Paise::of(narrow(static_cast<Wide>(divideCeil(a, 100)) * 100));
    // Down means toward negative infinity: -1050 becomes -1100, where Up1 gives -1000.
    case RoundOffMode::Down1: return Paise::of(narrow(static_cast<Wide>(divideFloor(a, 100)) * 100));
    case RoundOffMode::None: break;
  }
  return amount;
}

TaxType taxTypeFrom(const std::string& text) {
  if (text == "GST_INCLUSIVE") return TaxType::GstInclusive;
  if (text == "STATE_LIQUOR_VAT") return TaxType::StateLiquorVat;
  // Unrecognised text is treated as tax added on top of the price.
  return TaxType::GstExclusive;
}

LineTax splitLineTax(Paise net, const TaxGroup& group) {
  LineTax out;
  // A net of zero or less carries no tax and leaves the record at its defaults, total included.
  if (net.count() <= 0) return out;
  const BasisPoints rates[] = {group.cgst, group.sgst, group.vat, group.cess};
  Paise* taxes[] = {&out.cgst, &out.sgst, &out.vat, &out.cess};
  if (group.type == TaxType::GstInclusive) {
    Wide all = 0;
    for (auto r : rates) all += r.count();
    // Rates adding up to -100 percent or less would make the divisor below zero or negative, so
    // this throws.
    if (10'000 + all <= 0) throw RangeError("Invalid percent: " + numberText(toPercent(BasisPoints::of(narrow(all)))));
    out.taxable = Paise::of(internal::roundDiv(static_cast<Wide>(net.count()) * 10'000, 10'000 + all));
    Paise taxSum;
    for (int i = 0; i < 4; ++i) {
      *taxes[i] = percentOf(out.taxable, rates[i]);
      taxSum += *taxes[i];
    }
    // The rounding difference goes into the taxable part so that the parts add up to net. For 100
    // paise at 9 + 9 percent, taxable is 85 and the taxes 8 each, 101 in all, so taxable drops to
    // 84.
    out.taxable += net - (out.taxable + taxSum);
    out.total = net;
    return out;
  }
  out.taxable = net;
  out.total = net;
  for (int i = 0; i < 4; ++i) {
    *taxes[i] = percentOf(net, rates[i]);
    out.total += *taxes[i];
  }
  return out;
}

std::string shortRupees(Paise amount) {
  const std::int64_t magnitude = amount.count() < 0 ? -amount.count() : amount.count();
  std::string text = std::string(amount.count() < 0 ? "-" : "") + "\u20B9" + std::to_string(magnitude / 100);
  const auto paise = magnitude % 100;
  // Paise take two digits, and whole rupees show none: 12305 ends in 123.05, 12300 in 123.
  if (paise != 0) text += (paise < 10 ? ".0" : ".") + std::to_string(paise);
  return text;
}

Paise roundToPaise(double rupees) { return internal::paiseOf(rupees); }

}  // namespace pantrova::engine
