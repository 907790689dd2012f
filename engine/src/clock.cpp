/*
 * Turns instants into an outlet's weekday and minute of the day, tests those against daily time
 * windows, and converts instants to and from ISO text. Zone lookups go through TimeZones, and
 * clockAt throws when the zone gives no local time. The text parser runs a Cursor from left to
 * right over the input, so its checks must stay in the order of the format. A malformed instant
 * gives nullopt, while a malformed time of day throws.
 */
#include "pantrova/engine/clock.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/internal/calendar.h"

namespace pantrova::engine {
namespace {

using internal::daysFromCivil;
using internal::daysInMonth;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Cursor {
  std::string_view text;
  std::size_t pos = 0;
  // Reads exactly `count` digits. The position moves only on success, but `out` may already be
  // overwritten on failure.
  bool digits(std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (!isDigit(text[pos + i])) return false;
      out = out * 10 + (text[pos + i] - '0');
    }
    pos += count;
    return true;
  }
  bool take(char c) {
    if (pos < text.size() && text[pos] == c) return ++pos, true;
    return false;
  }
  bool done() const { return pos == text.size(); }
};

}  // namespace

int isoDayOfWeekFromName(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i) + 1;
  }
  return 1;
}

OutletClock clockFromParts(const LocalDateTime& parts) {
  // The remainder makes an hour written as 24 read as 0, so minuteOfDay starts again at midnight.
  return OutletClock{isoDayOfWeekFromName(parts.weekday), (parts.hour % 24) * 60 + parts.minute};
}

std::optional<LocalDateTime> TimeZones::localTime(std::int64_t epochMs, std::string_view zone) const {
  const auto name = zoneNameOf(zone);
  if (!name) return std::nullopt;
  return localTimeOfZone(epochMs, *name);
}

OutletClock clockAt(std::int64_t epochMs, const std::string& zone, const TimeZones& zones) {
  // A price or an offer read at the wrong hour is worse than no total at all.
  const std::string_view name = zone.empty() ? std::string_view(kDefaultTimeZone) : std::string_view(zone);
  if (auto parts = zones.localTime(epochMs, name)) return clockFromParts(*parts);
  throw RangeError("Unknown time zone: " + std::string(name));
}

// Takes one or two hour digits, a colon and two minute digits: "9:05" gives 545. Text after the
// minutes is ignored, and "24:00" wraps to 0.
int parseTimeOfDay(std::string_view text) {
  std::size_t i = 0;
  int hours = 0;
  while (i < text.size() && i < 2 && isDigit(text[i])) hours = hours * 10 + (text[i++] - '0');
  const bool ok = i >= 1 && i + 3 <= text.size() && text[i] == ':' && isDigit(text[i + 1]) &&
                  isDigit(text[i + 2]);
  if (!ok) throw RangeError("Invalid time: " + std::string(text));
  const int minutes = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
  return (hours % 24) * 60 + minutes;
}

// The start is included and the end is not; equal ends mean the whole day. A window past midnight
// belongs to the day it starts on: from 1320 to 120 on Friday, Saturday at minute 60 is inside
// because the previous day is the one checked.
bool windowContains(const std::function<bool(int)>& dayCounts, int start, int end, OutletClock clock) {
  const int minute = clock.minuteOfDay;
  if (start == end) return dayCounts(clock.isoDayOfWeek);
  if (start < end) return dayCounts(clock.isoDayOfWeek) && start <= minute && minute < end;
  return (dayCounts(clock.isoDayOfWeek) && minute >= start) ||
         (dayCounts(previousIsoDay(clock.isoDayOfWeek)) && minute < end);
}

std::optional<std::int64_t> parseIsoInstant(std::string_view text) {
  Cursor c{text};
  int year, month, day, hour = 0, minute = 0, second = 0;
  if (!c.digits(4, year) || !c.take('-') || !c.digits(2, month) || !c.take('-') || !c.digits(2, day)) {
    return std::nullopt;
  }
  // A day the calendar does not have is refused, never carried into the next month.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
  std::int64_t millis = 0;
  std::int64_t offsetMinutes = 0;
  // A date alone stands for midnight UTC.
  if (!c.done()) {
    if (!(c.take('T') || c.take(' '))) return std::nullopt;
    if (!c.digits(2, hour) || !c.take(':') || !c.digits(2, minute)) return std::nullopt;
    if (c.take(':') && !c.digits(2, second)) return std::nullopt;
    if (c.take('.')) {
      int scale = 100, count = 0, digit;
      while (c.digits(1, digit)) {
        // Digits past the third are read but dropped, not rounded: ".5" gives 500 and ".1239"
        // gives 123.
        if (count++ < 3) millis += digit * scale, scale /= 10;
      }
      if (count == 0) return std::nullopt;
    }
    // Without a zone suffix the offset stays zero, so the time is read as UTC.
    if (c.take('Z') || c.take('z')) {
    } else if (!c.done()) {
      const bool minus = c.take('-');
      if (!minus && !c.take('+')) return std::nullopt;
      int oh, om = 0;
      if (!c.digits(2, oh)) return std::nullopt;
      // The colon is optional, and so are the offset's minutes: "+05:30", "+0530" and "+05" all
      // pass.
      c.take(':');
      if (!c.done() && !c.digits(2, om)) return std::nullopt;
      if (oh > 23 || om > 59) return std::nullopt;
      offsetMinutes = (minus ? -1 : 1) * (oh * 60 + om);
    }
    // Instants count no leap seconds, so second 60 is no time.
    if (!c.done() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Local time is ahead of UTC by the offset, so it is subtracted: 05:30 at +05:30 is 00:00 UTC.
  const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
  return seconds * 1000 + millis;
}

std::string formatIsoInstant(std::int64_t epochMs) {
  // Rounds down for negative instants too, which keeps `rest` from going negative: -1 gives day -1
  // and rest 86399999, printed as 23:59:59.999.
  std::int64_t days = epochMs >= 0 ? epochMs / 86'400'000 : -((-epochMs + 86'399'999) / 86'400'000);
  std::int64_t rest = epochMs - days * 86'400'000;
  const internal::CivilDate date = internal::civilFromDays(days);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year, date.month, date.day,
                static_cast<int>(rest / 3'600'000), static_cast<int>(rest / 60'000 % 60),
                static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
  return buffer;
}

}  // namespace pantrova::engine
