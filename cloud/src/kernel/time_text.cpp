/*
 * Converts times to and from text by way of whole epoch milliseconds, the unit the engine's
 * formatter and parser use.
 */
#include "kernel/time_text.h"

#include "pantrova/engine/clock.h"

namespace pantrova::cloud::kernel {

std::int64_t epochMillis(TimePoint at) {
  // Drops finer digits: 1.9996 s gives 1999, not 2000.
  return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

std::string isoTime(TimePoint at) { return engine::formatIsoInstant(epochMillis(at)); }

std::optional<TimePoint> parseIsoTime(const std::string& text) {
  auto millis = engine::parseIsoInstant(text);
  if (!millis) return std::nullopt;
  return TimePoint(std::chrono::milliseconds(*millis));
}

}  // namespace pantrova::cloud::kernel
