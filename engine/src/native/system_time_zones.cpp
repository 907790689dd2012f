#include "pantrova/engine/native/system_time_zones.h"

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "pantrova/engine/internal/calendar.h"
#include "tzif_zone.h"

namespace pantrova::engine {
namespace {

using native::TzifZone;

// Each file is read once per process, on first use; a zone the system lacks is remembered as none.
class ZoneFiles {
 public:
  // `path` is asked for only when the file was not read before.
  template <class PathOf>
  std::shared_ptr<const TzifZone> find(std::string_view key, const PathOf& path) {
    const std::lock_guard lock(mutex_);
    auto it = zones_.find(key);
    if (it == zones_.end()) {
      auto zone = TzifZone::read(path());
      it = zones_.emplace(std::string(key), zone ? std::make_shared<const TzifZone>(std::move(*zone)) : nullptr).first;
    }
    return it->second;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const TzifZone>, std::less<>> zones_;
};

ZoneFiles& zoneFiles() {
  static ZoneFiles files;
  return files;
}

const std::string& zoneFolder() {
  static const std::string folder = [] {
    const char* dir = std::getenv("TZDIR");
    return std::string(dir && *dir ? dir : "/usr/share/zoneinfo");
  }();
  return folder;
}

LocalDateTime partsOf(std::int64_t localMs) {
  static constexpr std::array<const char*, 7> kNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  constexpr std::int64_t kDayMs = 86'400'000;
  const std::int64_t days = internal::floorDivide(localMs, kDayMs);
  const std::int64_t ms = localMs - days * kDayMs;
  const internal::CivilDate date = internal::civilFromDays(days);
  LocalDateTime out;
  out.year = date.year;
  out.month = date.month;
  out.day = date.day;
  out.hour = static_cast<int>(ms / 3'600'000);
  out.minute = static_cast<int>(ms / 60'000 % 60);
  out.second = static_cast<int>(ms / 1000 % 60);
  out.weekday = kNames[static_cast<std::size_t>(internal::weekdayOfDays(days))];
  return out;
}

LocalDateTime localIn(const TzifZone& zone, std::int64_t epochMs) {
  return partsOf(epochMs + zone.utcOffsetAt(internal::floorDivide(epochMs, 1000)) * 1000);
}

}  // namespace

std::optional<LocalDateTime> SystemTimeZones::localTimeOfZone(std::int64_t epochMs,
                                                              std::string_view ianaName) const {
  // The name comes from the engine's list of zones, so it is a plain relative path.
  const auto zone = zoneFiles().find(ianaName, [&] { return zoneFolder() + "/" + std::string(ianaName); });
  if (!zone) return std::nullopt;
  return localIn(*zone, epochMs);
}

LocalDateTime SystemTimeZones::systemLocalTime(std::int64_t epochMs) const {
  // Zone names hold no space, so this key meets no zone's.
  const auto zone = zoneFiles().find("computer local time", [] { return std::string("/etc/localtime"); });
  return zone ? localIn(*zone, epochMs) : partsOf(epochMs);
}

}  // namespace pantrova::engine
