#pragma once
// TimeZones over the browser's Intl.DateTimeFormat.
#include "pantrova/engine/clock.h"

namespace pantrova::wasm {

class IntlTimeZones final : public engine::TimeZones {
 public:
  std::optional<engine::LocalDateTime> localTime(std::int64_t epochMs, const std::string& zone) const override;
  engine::LocalDateTime systemLocalTime(std::int64_t epochMs) const override;
};

}  // namespace pantrova::wasm
