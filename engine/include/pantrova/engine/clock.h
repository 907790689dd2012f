#pragma once
// The outlet's clock: instants seen in the outlet's time zone through the
// TimeZones port (the engine never reads a clock or a zone database itself).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pantrova::engine {

inline constexpr const char* kDefaultTimeZone = "Asia/Kolkata";

struct OutletClock {
  int isoDayOfWeek = 1;  // 1 Monday … 7 Sunday
  int minuteOfDay = 0;   // 0 … 1439
  friend bool operator==(const OutletClock&, const OutletClock&) = default;
};

// A moment as a wall clock shows it in some zone.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  std::string weekday;  // short English name, "Mon" … "Sun"
};

// The IANA name of a zone, matched without regard to letter case
// ("asia/kolkata" is "Asia/Kolkata"); none for a name that is no zone of the
// database, such as the abbreviation "IST". Both builds read names this way.
std::optional<std::string_view> zoneNameOf(std::string_view name);

// Port to a time-zone database: the system's natively, the browser's Intl in
// WebAssembly. The port names zones by zoneNameOf, so that no platform's own
// guesses (other letter case, abbreviations) decide what a name means.
class TimeZones {
 public:
  virtual ~TimeZones() = default;
  // None when the name is no zone, or the database cannot use it.
  std::optional<LocalDateTime> localTime(std::int64_t epochMs, std::string_view zone) const;
  // The computer's own local time.
  virtual LocalDateTime systemLocalTime(std::int64_t epochMs) const = 0;

 protected:
  // `ianaName` as zoneNameOf gives it.
  virtual std::optional<LocalDateTime> localTimeOfZone(std::int64_t epochMs, std::string_view ianaName) const = 0;
};

// Outlet clock of a moment; "Asia/Kolkata" when the zone is missing (empty).
// Throws RangeError "Unknown time zone: <zone>" when the name is no zone.
OutletClock clockAt(std::int64_t epochMs, const std::string& zone, const TimeZones& zones);
OutletClock clockFromParts(const LocalDateTime& parts);
int isoDayOfWeekFromName(std::string_view shortName);  // unrecognised: 1

// "9:30", "09:30:00" → minute of the day; throws RangeError "Invalid time: <text>".
int parseTimeOfDay(std::string_view text);

// The day before Monday is Sunday.
inline int previousIsoDay(int isoDay) { return isoDay == 1 ? 7 : isoDay - 1; }

// Window test shared by price schedules and offers: start == end covers the whole
// counted day; a window past midnight belongs to the day on which it began.
bool windowContains(const std::function<bool(int)>& dayCounts, int startMinute, int endMinute,
                    OutletClock clock);

// ISO 8601 instant ("2024-12-25T15:35:00Z", with fraction or offset; a date alone
// or a time without offset is read as UTC) → milliseconds since 1970. None when unreadable.
std::optional<std::int64_t> parseIsoInstant(std::string_view text);
// Milliseconds since 1970 → "2024-12-25T15:35:00.000Z".
std::string formatIsoInstant(std::int64_t epochMs);

}  // namespace pantrova::engine
