#pragma once
// When a running table shows FOOD_DELAYED: a KOT of its order still waits
// in the kitchen past the kitchen's time limit.
#include <chrono>

#include <nlohmann/json.hpp>

#include "kernel/time_text.h"

namespace pantrova::cloud::floor {

// A KOT still waiting after this long turns its table FOOD_DELAYED, unless
// the outlet sets its own limit (settings.kotDelayMinutes).
inline constexpr std::chrono::minutes kFoodDelayedAfter{25};

// The outlet's own limit (outlet.settings.kotDelayMinutes of the outlet
// data), else the service's.
std::chrono::minutes kitchenTimeLimit(const nlohmann::json& bootstrap);

// A kitchen ticket (not a cancellation slip) still QUEUED or PREPARING and
// fired longer than `limit` before `now`.
bool hasKotPastLimit(const nlohmann::json& order, kernel::TimePoint now, std::chrono::minutes limit);

}  // namespace pantrova::cloud::floor
