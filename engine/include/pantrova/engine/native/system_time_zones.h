#pragma once
// TimeZones backed by the system's time-zone database.
#include "pantrova/engine/clock.h"

namespace pantrova::engine {

class SystemTimeZones final : public TimeZones {
 public:
  std::optional<LocalDateTime> localTime(std::int64_t epochMs, const std::string& zone) const override;
  LocalDateTime systemLocalTime(std::int64_t epochMs) const override;
};

}  // namespace pantrova::engine
