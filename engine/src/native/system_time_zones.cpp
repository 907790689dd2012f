/*
 * Turns an instant in milliseconds since 1970 into calendar fields, using the date library's time
 * zone database. Both lookups convert to local time first and then share one split into fields.
 * They differ on failure: a named zone gives no value, while the system zone falls back to UTC.
 */
#include "pantrova/engine/native/system_time_zones.h"

#include <date/tz.h>

#include <array>
#include <chrono>
#include <exception>

namespace pantrova::engine {
namespace {

LocalDateTime partsOf(date::local_time<std::chrono::milliseconds> local) {
  static constexpr std::array<const char*, 7> kNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // Flooring, not truncating, keeps instants before 1970 right: -1 ms falls on the previous day at
  // 23:59:59.
  const auto day = date::floor<date::days>(local);
  const date::year_month_day ymd{day};
  const date::hh_mm_ss<std::chrono::milliseconds> time{local - day};
  LocalDateTime out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(time.hours().count());
  out.minute = static_cast<int>(time.minutes().count());
  out.second = static_cast<int>(time.seconds().count());
  // c_encoding counts from Sunday as 0, which fixes the order of the names.
  out.weekday = kNames[date::weekday{day}.c_encoding()];
  return out;
}

date::sys_time<std::chrono::milliseconds> instant(std::int64_t epochMs) {
  return date::sys_time<std::chrono::milliseconds>{std::chrono::milliseconds{epochMs}};
}

}  // namespace

std::optional<LocalDateTime> SystemTimeZones::localTime(std::int64_t epochMs, const std::string& zone) const {
  try {
    const date::time_zone* tz = date::locate_zone(zone);
    return partsOf(tz->to_local(instant(epochMs)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

LocalDateTime SystemTimeZones::systemLocalTime(std::int64_t epochMs) const {
  try {
    return partsOf(date::current_zone()->to_local(instant(epochMs)));
  } catch (const std::exception&) {
    // Reading the instant as if it were local time gives the UTC fields.
    return partsOf(date::local_time<std::chrono::milliseconds>{std::chrono::milliseconds{epochMs}});
  }
}

}  // namespace pantrova::engine
