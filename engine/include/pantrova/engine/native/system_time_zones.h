#pragma once
// TimeZones backed by the system's time-zone database (TZif files under
// $TZDIR, else /usr/share/zoneinfo), with each file's footer rule for the
// years after its listed transitions. Safe to use from several threads.
#include "pantrova/engine/clock.h"

namespace pantrova::engine {

class SystemTimeZones final : public TimeZones {
 public:
  LocalDateTime systemLocalTime(std::int64_t epochMs) const override;

 protected:
  std::optional<LocalDateTime> localTimeOfZone(std::int64_t epochMs, std::string_view ianaName) const override;
};

}  // namespace pantrova::engine
