#pragma once
#include <cstdint>
#include <string>

#include "pantrova/hub/hub_clock.h"

namespace pantrova::hub::internal {

// The hub's clock read once per operation, so every `now` of one change agrees.
struct Moment {
  std::int64_t ms = 0;
  std::string text;  // UTC text with milliseconds

  static Moment of(const HubClock& clock) {
    const std::int64_t ms = clock.wallMs();
    return {ms, formatUtcMillis(ms)};
  }
};

}  // namespace pantrova::hub::internal
