#pragma once
// TimeZones over the browser's Intl.DateTimeFormat.
#include <cstddef>
#include <string>
#include <vector>

#include "pantrova/engine/clock.h"

namespace pantrova::wasm {

// Remembers the parts of the last instants asked of named zones: Intl takes
// tens of microseconds for each, and the order editor asks for the same
// minute on every keystroke. The browser's own zone may change under the
// page, so its answers are never kept.
class IntlTimeZones final : public engine::TimeZones {
 public:
  engine::LocalDateTime systemLocalTime(std::int64_t epochMs) const override;

 protected:
  std::optional<engine::LocalDateTime> localTimeOfZone(std::int64_t epochMs,
                                                       std::string_view ianaName) const override;

 private:
  static constexpr std::size_t kRemembered = 64;
  struct Remembered {
    std::string zone;
    std::int64_t epochMs = 0;
    engine::LocalDateTime parts;
  };
  mutable std::vector<Remembered> recent_;  // the oldest is replaced first
  mutable std::size_t nextSlot_ = 0;
};

}  // namespace pantrova::wasm
