#pragma once
// When a running table shows FOOD_DELAYED: a KOT of its order still waits
// in the kitchen past the kitchen's time limit.
#include <chrono>
#include <optional>

#include <nlohmann/json.hpp>

#include "kernel/time_text.h"

namespace pantrova::cloud::floor {

// The outlet's own limit (outlet.settings.kotDelayMinutes of the outlet
// data), else the service's.
std::chrono::seconds kitchenTimeLimit(const nlohmann::json& bootstrap, std::chrono::seconds serviceLimit);

// A kitchen ticket (not a cancellation slip) still QUEUED or PREPARING and
// fired longer than `limit` before `now`.
bool hasKotPastLimit(const nlohmann::json& order, kernel::TimePoint now, std::chrono::seconds limit);

// The next moment at which a waiting kitchen ticket that is not yet past the
// limit at `now` reaches it (the table is late from just after it); nothing
// when no such ticket waits.
std::optional<kernel::TimePoint> nextKotLimit(const nlohmann::json& order, kernel::TimePoint now,
                                              std::chrono::seconds limit);

}  // namespace pantrova::cloud::floor
