#pragma once
// Throwing forms of the fallible conversions, for use inside computations
// that are abandoned as a whole on a range error.
#include "pantrova/engine/money.h"

namespace pantrova::engine::internal {

template <class T>
T orThrow(Result<T> result) {
  if (!result.ok()) throw RangeError(result.error().message);
  return std::move(result).value();
}

inline Paise paiseOf(double rupees) { return orThrow(toPaise(rupees)); }
inline BasisPoints basisPointsOf(double percent) { return orThrow(toBasisPoints(percent)); }
inline MilliQty milliQtyOf(double quantity) { return orThrow(toMilliQuantity(quantity)); }

// Half-away division with a divisor known to be positive.
std::int64_t roundDiv(Wide numerator, Wide divisor);
// roundDiv(a × b, divisor) without a 128-bit product where 64 bits hold it.
std::int64_t roundDivProduct(std::int64_t a, std::int64_t b, std::int64_t divisor);

}  // namespace pantrova::engine::internal
