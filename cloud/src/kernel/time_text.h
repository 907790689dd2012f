#pragma once
// Times as the records carry them: UTC ISO 8601 with milliseconds.
#include <chrono>
#include <optional>
#include <string>

namespace pantrova::cloud::kernel {

using TimePoint = std::chrono::system_clock::time_point;

std::string isoTime(TimePoint at);
// ISO 8601 instants (with fraction or offset); nothing when unreadable.
std::optional<TimePoint> parseIsoTime(const std::string& text);
std::int64_t epochMillis(TimePoint at);

}  // namespace pantrova::cloud::kernel
