#pragma once
// JSON number text to a Json number, typed and rounded as Json::parse does it.
#include <cstddef>

#include "reader.h"

namespace pantrova::engine::json {

// Reads the number that starts at `at`: an integer fitting 64 bits becomes
// unsigned (non-negative) or signed (negative), anything else a double, as
// strtod rounds it. Returns the characters read, 0 when there is no valid
// number there or it overflows a double.
std::size_t scanNumber(const char* at, const char* end, Json& out);

}  // namespace pantrova::engine::json
