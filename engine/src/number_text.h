#pragma once
#include <string>

namespace pantrova::engine {
// A number written the way the page's script writes it (NaN, Infinity, 149.5).
std::string numberText(double value);
}  // namespace pantrova::engine
