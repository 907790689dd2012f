#pragma once
// The floor's own bounds.
#include <chrono>

namespace pantrova::cloud::floor {

// A KOT still waiting after this long turns its table FOOD_DELAYED, unless
// the outlet sets its own limit (settings.kotDelayMinutes).
inline constexpr std::chrono::minutes kFoodDelayedAfter{25};

// GET /table-calls answers at most this many calls (the newest).
inline constexpr long long kMaxListedTableCalls = 200;

}  // namespace pantrova::cloud::floor
