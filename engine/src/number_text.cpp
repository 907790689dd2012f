/*
 * Writes whole values below 1e15 in size without a decimal point, and other finite ones as
 * nlohmann's JSON dump does.
 */
#include "number_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace pantrova::engine {

std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<long long>(value));
  }
  return nlohmann::json(value).dump();
}

}  // namespace pantrova::engine
