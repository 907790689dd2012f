#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace pantrova::hub {

// The two clocks the hub reads, behind one interface so tests can drive time.
class HubClock {
 public:
  virtual ~HubClock() = default;
  // Milliseconds since 1970-01-01 UTC.
  [[nodiscard]] virtual std::int64_t wallMs() const = 0;
  // Never jumps; long polls and the device table measure with it.
  [[nodiscard]] virtual std::chrono::steady_clock::time_point monotonic() const = 0;
};

// The system clocks; one shared instance without state.
[[nodiscard]] const HubClock& systemHubClock();

// "YYYY-MM-DDTHH:MM:SS.mmmZ" for a time in milliseconds since 1970 (UTC).
[[nodiscard]] std::string formatUtcMillis(std::int64_t epochMs);

}  // namespace pantrova::hub
