#include "intl_time_zones.h"

#include <emscripten/emscripten.h>

#include <array>

// Formats the instant in the zone (null: the browser's own zone) as "en-US" parts
// and writes year, month, day, hour, minute, second into numbers[0..5] and the
// short weekday into weekday. Returns 0 when Intl refuses the zone or the instant.
// Formatters of named zones are kept, since building one costs far more than using it.
EM_JS(int, pantrova_intl_local_parts,
      (double epochMs, const char* zone, int* numbers, char* weekday, int weekdayBytes), {
  var name = zone ? UTF8ToString(zone) : undefined;
  var cache = Module.pantrovaIntlFormats || (Module.pantrovaIntlFormats = new Map());
  var parts;
  try {
    var format = cache.get(name);
    if (!format) {
      format = new Intl.DateTimeFormat('en-US', {
        timeZone: name, weekday: 'short', hour12: false,
        year: 'numeric', month: 'numeric', day: 'numeric',
        hour: 'numeric', minute: 'numeric', second: 'numeric'
      });
      if (name !== undefined) cache.set(name, format);
    }
    parts = format.formatToParts(new Date(epochMs));
  } catch (e) {
    if (e instanceof RangeError) return 0;
    throw e;
  }
  var byType = {};
  parts.forEach(function (part) { byType[part.type] = part.value; });
  ['year', 'month', 'day', 'hour', 'minute', 'second'].forEach(function (type, i) {
    HEAP32[(numbers >> 2) + i] = parseInt(byType[type], 10) || 0;
  });
  stringToUTF8(String(byType.weekday), weekday, weekdayBytes);  // missing: an unknown name
  return 1;
});

namespace pantrova::wasm {
namespace {

std::optional<engine::LocalDateTime> intlParts(std::int64_t epochMs, const char* zone) {
  std::array<int, 6> numbers{};
  std::array<char, 16> weekday{};
  if (!pantrova_intl_local_parts(static_cast<double>(epochMs), zone, numbers.data(), weekday.data(),
                                 static_cast<int>(weekday.size()))) {
    return std::nullopt;
  }
  engine::LocalDateTime parts;
  parts.year = numbers[0];
  parts.month = numbers[1];
  parts.day = numbers[2];
  parts.hour = numbers[3];  // may be 24 at midnight; clockFromParts takes it modulo 24
  parts.minute = numbers[4];
  parts.second = numbers[5];
  parts.weekday = weekday.data();
  return parts;
}

}  // namespace

std::optional<engine::LocalDateTime> IntlTimeZones::localTimeOfZone(std::int64_t epochMs,
                                                                    std::string_view ianaName) const {
  for (const auto& known : recent_) {
    if (known.epochMs == epochMs && known.zone == ianaName) return known.parts;
  }
  std::string zone(ianaName);
  auto parts = intlParts(epochMs, zone.c_str());
  if (!parts) return parts;
  Remembered entry{std::move(zone), epochMs, *parts};
  if (recent_.size() < kRemembered) {
    recent_.push_back(std::move(entry));
  } else {
    recent_[nextSlot_] = std::move(entry);
    nextSlot_ = (nextSlot_ + 1) % kRemembered;
  }
  return parts;
}

engine::LocalDateTime IntlTimeZones::systemLocalTime(std::int64_t epochMs) const {
  // Only an instant outside Date's range fails here; the epoch's parts are as good as any then.
  return intlParts(epochMs, nullptr).value_or(engine::LocalDateTime{});
}

}  // namespace pantrova::wasm
