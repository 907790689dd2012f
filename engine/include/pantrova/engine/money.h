#pragma once
// Exact money and tax arithmetic: conversions at the edges, the rounding
// rules, the one sharing rule, discounts, round-off and the per-line tax split.
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine {

// Conversions from the decimal numbers of records (rupees, percent, quantity).
Result<Paise> toPaise(double rupees);
Result<BasisPoints> toBasisPoints(double percent);
Result<MilliQty> toMilliQuantity(double quantity);
double toRupees(Paise paise);
double toPercent(BasisPoints bp);
double toQuantity(MilliQty qty);

// Nearest, exact halves away from zero. Fails on a divisor that is not positive.
Result<std::int64_t> divideHalfAway(std::int64_t numerator, std::int64_t divisor);
// Toward positive / negative infinity; the divisor must be positive.
std::int64_t divideCeil(std::int64_t numerator, std::int64_t divisor);
std::int64_t divideFloor(std::int64_t numerator, std::int64_t divisor);

// Shares `total` over non-negative weights by largest remainder; shares add up to total.
std::vector<Paise> allocateLargestRemainder(Paise total, const std::vector<std::int64_t>& weights);
std::vector<Paise> allocateLargestRemainder(Paise total, const std::vector<Paise>& weights);

struct DiscountValue {
  bool percent = false;  // "PERCENT"; anything else is flat
  BasisPoints percentValue;  // when percent
  Paise flatValue;           // when flat
};
// 0 <= result <= base.
Paise discountValue(const std::optional<DiscountValue>& discount, Paise base);

enum class RoundOffMode { None, Nearest1, Nearest050, Up1, Down1 };
// A missing mode is NEAREST_1; an unrecognised one means no rounding.
RoundOffMode roundOffModeFrom(const std::optional<std::string>& text);
Paise applyRoundOff(Paise amount, RoundOffMode mode);

enum class TaxType { GstExclusive, GstInclusive, StateLiquorVat };
TaxType taxTypeFrom(const std::string& text);  // unknown types tax on top

struct TaxGroup {
  std::string id;
  TaxType type = TaxType::GstExclusive;
  BasisPoints cgst, sgst, vat, cess;
  bool isLiquor() const { return type == TaxType::StateLiquorVat; }
};

struct LineTax {
  Paise taxable, cgst, sgst, vat, cess, total;
};
LineTax splitLineTax(Paise net, const TaxGroup& group);

// Value times percentage, rounded half away: divideHalfAway(amount × bp, 10 000).
Paise percentOf(Paise amount, BasisPoints bp);
// Unit amount times a quantity, rounded half away: divideHalfAway(amount × qty, 1 000).
Paise timesQuantity(Paise unit, MilliQty qty);
// The smaller of a percentage and 100 %.
BasisPoints capAtHundred(BasisPoints bp);

// "₹50" or "₹50.50": whole rupees, and the paise only when not 0.
std::string shortRupees(Paise amount);

// Rupee amount rounded to whole paise the way records are (halves upward).
Paise roundToPaise(double rupees);

}  // namespace pantrova::engine
