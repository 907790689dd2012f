#pragma once
// The floor's own bounds.

namespace pantrova::cloud::floor {

// GET /table-calls answers at most this many calls (the newest).
inline constexpr long long kMaxListedTableCalls = 200;

}  // namespace pantrova::cloud::floor
