/*
 * Parses a POSIX time zone rule such as "EST5EDT,M3.2.0,M11.1.0" and tells the offset from UTC at
 * an instant. Parsing moves a cursor once through the text and gives nullopt at the first part
 * that does not fit. For a query, both changes of the instant's year are turned into UTC seconds
 * and the instant is placed between them.
 */
#include "posix_zone_rule.h"

#include <cctype>

#include "pantrova/engine/internal/calendar.h"

namespace pantrova::engine::native {
namespace {

using internal::daysFromCivil;
using internal::floorDivide;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text that never steps back: after a failed read it may stand in the middle of
// a part, so the caller has to give up.
struct Text {
  std::string_view s;
  std::size_t at = 0;
  bool done() const { return at >= s.size(); }
  char peek() const { return done() ? '\0' : s[at]; }
  bool take(char c) { return peek() == c ? (++at, true) : false; }
  std::optional<int> number() {
    if (!isDigit(peek())) return std::nullopt;
    // Reading stops once n reaches six digits, so n stays at most 999999; further digits remain in
    // the text.
    int n = 0;
    while (isDigit(peek()) && n < 100000) n = n * 10 + (s[at++] - '0');
    return n;
  }
  // A zone abbreviation: letters, or anything between < and >.
  bool name() {
    // The bracketed form allows names with digits and signs, such as <+03>, and must be closed.
    if (take('<')) {
      while (!done() && peek() != '>') ++at;
      return take('>');
    }
    const std::size_t from = at;
    while (std::isalpha(static_cast<unsigned char>(peek()))) ++at;
    return at - from >= 3;
  }
  // [+-]hh[:mm[:ss]] in seconds.
  std::optional<std::int64_t> time() {
    // The sign applies to the whole time, so it is set aside until the end: "-3:30" is -(10800 +
    // 1800) = -12600.
    const bool minus = take('-');
    if (!minus) take('+');
    const auto h = number();
    if (!h) return std::nullopt;
    std::int64_t seconds = *h * 3600;
    if (take(':')) {
      const auto m = number();
      if (!m) return std::nullopt;
      seconds += *m * 60;
      if (take(':')) {
        const auto sec = number();
        if (!sec) return std::nullopt;
        seconds += *sec;
      }
    }
    return minus ? -seconds : seconds;
  }
};

}  // namespace

std::optional<PosixZoneRule> PosixZoneRule::parse(std::string_view s) {
  Text t{s};
  PosixZoneRule rule;
  if (!t.name()) return std::nullopt;
  const auto standardWest = t.time();
  if (!standardWest) return std::nullopt;
  // POSIX counts offsets as positive to the west, hence the sign change: "EST5" gives -18000.
  rule.standardOffset_ = -*standardWest;
  if (t.done()) return rule;
  if (!t.name()) return std::nullopt;
  // Daylight time is one hour ahead unless an offset follows its name: "EST5EDT" gives -14400.
  rule.daylightOffset_ = rule.standardOffset_ + 3600;
  if (t.peek() != ',' && !t.done()) {
    const auto daylightWest = t.time();
    if (!daylightWest) return std::nullopt;
    rule.daylightOffset_ = -*daylightWest;
  }
  const auto change = [&](Change& c) {
    if (!t.take(',')) return false;
    if (t.take('M')) {
      const auto m = t.number();
      if (!m || !t.take('.')) return false;
      const auto w = t.number();
      if (!w || !t.take('.')) return false;
      const auto d = t.number();
      if (!d || *m < 1 || *m > 12 || *w < 1 || *w > 5 || *d > 6) return false;
      // Replaces the whole Change, so the time after '/' must be stored later or it would be lost.
      c = {Change::Form::MonthWeekDay, *d, *w, *m};
    } else {
      const bool julian = t.take('J');
      const auto d = t.number();
      if (!d || *d > 365 || (julian && *d < 1)) return false;
      c = {julian ? Change::Form::JulianNoLeap : Change::Form::ZeroBased, *d};
    }
    if (t.take('/')) {
      const auto at = t.time();
      if (!at) return false;
      c.seconds = *at;
    }
    return true;
  };
  // Rules without dates do not occur in the database's footers.
  if (!change(rule.start_) || !change(rule.end_) || !t.done()) return std::nullopt;
  return rule;
}

// The instant (seconds since 1970) of the change in the year, whose local time
// is counted in the offset in force before it.
std::int64_t PosixZoneRule::changeAt(const Change& c, int year, std::int64_t offsetBefore) const {
  std::int64_t day = 0;
  switch (c.form) {
    case Change::Form::JulianNoLeap:
      // This form never counts 29 February, so day 60 is 1 March in every year; in leap years days
      // from 60 on move by one.
      day = daysFromCivil(year, 1, 1) + c.day - 1 + (internal::isLeapYear(year) && c.day >= 60 ? 1 : 0);
      break;
    case Change::Form::ZeroBased: day = daysFromCivil(year, 1, 1) + c.day; break;
    case Change::Form::MonthWeekDay: {
      const std::int64_t first = daysFromCivil(year, c.month, 1);
      const int firstWeekday = internal::weekdayOfDays(first);
      // Finds the first wanted weekday, then adds weeks. For M3.2.0 in 2024, 1 March is a Friday
      // (5): (0 - 5 + 7) % 7 = 2, plus 7 is 9, so 10 March.
      day = first + (c.day - firstWeekday + 7) % 7 + (c.week - 1) * 7;
      const int monthDays = internal::daysInMonth(year, c.month);
      while (day - first >= monthDays) day -= 7;  // week 5: the last such day
      break;
    }
  }
  return day * 86400 + c.seconds - offsetBefore;
}

std::int64_t PosixZoneRule::utcOffsetAt(std::int64_t epochSeconds) const {
  if (!daylightOffset_) return standardOffset_;
  // The year is that of the local standard time; floorDivide rounds down, so instants before 1970
  // get the right day.
  const int year = internal::civilFromDays(floorDivide(epochSeconds + standardOffset_, 86400)).year;
  const std::int64_t start = changeAt(start_, year, standardOffset_);
  // The end is given in daylight time, the start in standard time.
  const std::int64_t end = changeAt(end_, year, *daylightOffset_);
  // When the start falls later in the year than the end, as in the southern hemisphere, daylight
  // time runs across New Year and the test becomes an "or".
  const bool daylight = start < end ? (epochSeconds >= start && epochSeconds < end)
                                    : (epochSeconds < end || epochSeconds >= start);
  return daylight ? *daylightOffset_ : standardOffset_;
}

}  // namespace pantrova::engine::native
