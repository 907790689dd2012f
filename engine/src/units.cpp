/*
 * Keeps 64-bit amounts from wrapping silently: each helper returns the exact result or throws
 * RangeError through throwOutOfRange.
 */
#include "pantrova/engine/units.h"

#include <limits>

#include "pantrova/engine/errors.h"

namespace pantrova::engine {

void throwOutOfRange() { throw RangeError("Amount out of range"); }

std::int64_t narrow(Wide value) {
  // Compared while still wide, as the cast below would drop the high bits.
  if (value > std::numeric_limits<std::int64_t>::max() ||
      value < std::numeric_limits<std::int64_t>::min()) {
    throwOutOfRange();
  }
  return static_cast<std::int64_t>(value);
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  // On overflow the builtin leaves a wrapped sum in out, so the throw must come before the return.
  if (__builtin_add_overflow(a, b, &out)) throwOutOfRange();
  return out;
}

std::int64_t checkedSub(std::int64_t a, std::int64_t b) {
  std::int64_t out;
  if (__builtin_sub_overflow(a, b, &out)) throwOutOfRange();
  return out;
}

}  // namespace pantrova::engine
