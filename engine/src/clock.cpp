/*
 * Turns instants into an outlet's weekday and minute of the day, tests whether such a clock falls
 * in a daily time window, and converts between ISO 8601 text and epoch milliseconds. The calendar
 * arithmetic is done here on plain day counts, while time zones are left to the TimeZones passed
 * in. Parsing of instants answers with nothing on bad text, whereas parseTimeOfDay throws.
 */
#include "pantrova/engine/clock.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "pantrova/engine/errors.h"

namespace pantrova::engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end of one; January and February
  // belong to the year before. 1970-01-01 becomes year 1969, era 4, day 135080 of that era, and 4
  // × 146097 + 135080 − 719468 = 0.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to get the floor.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil, with the same March-based years; the last line gives January and
// February their calendar year back.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

struct Cursor {
  std::string_view text;
  std::size_t pos = 0;
  // Reads exactly `count` digits. On failure the position stays where it was, but `out` may
  // already be overwritten.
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
  // A name outside the table counts as Monday; the match is exact, case included.
  return 1;
}

OutletClock clockFromParts(const LocalDateTime& parts) {
  // The remainder lets an hour of 24, one way of writing midnight, count as 0.
  return OutletClock{isoDayOfWeekFromName(parts.weekday), (parts.hour % 24) * 60 + parts.minute};
}

OutletClock clockAt(std::int64_t epochMs, const std::string& zone, const TimeZones& zones) {
  const std::string name = zone.empty() ? kDefaultTimeZone : zone;
  if (auto parts = zones.localTime(epochMs, name)) return clockFromParts(*parts);
  return clockFromParts(zones.systemLocalTime(epochMs));
}

int parseTimeOfDay(std::string_view text) {
  std::size_t i = 0;
  int hours = 0;
  while (i < text.size() && i < 2 && isDigit(text[i])) hours = hours * 10 + (text[i++] - '0');
  // One or two hour digits, a colon and two minute digits are required; what follows them is
  // ignored. "9:05" gives 545 and "24:30" gives 30.
  const bool ok = i >= 1 && i + 3 <= text.size() && text[i] == ':' && isDigit(text[i + 1]) &&
                  isDigit(text[i + 2]);
  if (!ok) throw RangeError("Invalid time: " + std::string(text));
  const int minutes = (text[i + 1] - '0') * 10 + (text[i + 2] - '0');
  return (hours % 24) * 60 + minutes;
}

// The start is inside the window and the end outside; equal ends mean the whole day. A window past
// midnight belongs to the day it began: for Friday 22:00 to 02:00 (1320 to 120), Saturday 01:00 is
// minute 60, below 120, so it is Friday that dayCounts is asked about.
bool windowContains(const std::function<bool(int)>& dayCounts, int start, int end, OutletClock clock) {
  const int minute = clock.minuteOfDay;
  if (start == end) return dayCounts(clock.isoDayOfWeek);
  if (start < end) return dayCounts(clock.isoDayOfWeek) && start <= minute && minute < end;
  return (dayCounts(clock.isoDayOfWeek) && minute >= start) ||
         (dayCounts(previousIsoDay(clock.isoDayOfWeek)) && minute < end);
}

// A date alone means midnight UTC, and a time without an offset is read as UTC as well. Offsets
// may be written +05:30, +0530 or +05.
std::optional<std::int64_t> parseIsoInstant(std::string_view text) {
  Cursor c{text};
  int year, month, day, hour = 0, minute = 0, second = 0;
  if (!c.digits(4, year) || !c.take('-') || !c.digits(2, month) || !c.take('-') || !c.digits(2, day)) {
    return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  std::int64_t millis = 0;
  std::int64_t offsetMinutes = 0;
  if (!c.done()) {
    if (!(c.take('T') || c.take(' '))) return std::nullopt;
    if (!c.digits(2, hour) || !c.take(':') || !c.digits(2, minute)) return std::nullopt;
    if (c.take(':') && !c.digits(2, second)) return std::nullopt;
    if (c.take('.')) {
      int scale = 100, count = 0, digit;
      while (c.digits(1, digit)) {
        // Digits after the third are read but dropped, not rounded: ".5" gives 500 ms and ".1239"
        // gives 123.
        if (count++ < 3) millis += digit * scale, scale /= 10;
      }
      if (count == 0) return std::nullopt;
    }
    if (c.take('Z') || c.take('z')) {
    } else if (!c.done()) {
      const bool minus = c.take('-');
      if (!minus && !c.take('+')) return std::nullopt;
      int oh, om = 0;
      if (!c.digits(2, oh)) return std::nullopt;
      c.take(':');
      if (!c.done() && !c.digits(2, om)) return std::nullopt;
      offsetMinutes = (minus ? -1 : 1) * (oh * 60 + om);
    }
    // Leftover text fails the parse. Second 60 is let through for leap seconds and lands on the
    // next minute.
    if (!c.done() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  }
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Local time is ahead of UTC by the offset, hence the subtraction: 21:05+05:30 has an offset of
  // 330 minutes and becomes 15:35 UTC.
  const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
  return seconds * 1000 + millis;
}

std::string formatIsoInstant(std::int64_t epochMs) {
  // Rounds down for times before 1970 as well, so that `rest` is never negative: −1 ms is day −1
  // with 86,399,999 ms left, which prints as 23:59:59.999 on 1969-12-31.
  std::int64_t days = epochMs >= 0 ? epochMs / 86'400'000 : -((-epochMs + 86'399'999) / 86'400'000);
  std::int64_t rest = epochMs - days * 86'400'000;
  int year, month, day;
  civilFromDays(days, year, month, day);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, month, day,
                static_cast<int>(rest / 3'600'000), static_cast<int>(rest / 60'000 % 60),
                static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
  return buffer;
}

}  // namespace pantrova::engine
