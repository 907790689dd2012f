#pragma once
// The rule a TZif file's footer gives for every instant after its last
// transition, in the POSIX TZ form ("EST5EDT,M3.2.0,M11.1.0",
// "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"). The system's files list
// transitions only up to 2037; from then on this rule alone decides.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pantrova::engine::native {

class PosixZoneRule {
 public:
  // None when the text is not a rule this reader understands.
  static std::optional<PosixZoneRule> parse(std::string_view text);
  // Seconds to add to UTC at the instant (seconds since 1970).
  std::int64_t utcOffsetAt(std::int64_t epochSeconds) const;

 private:
  // A change of offset: a day of the year and the local time of day.
  struct Change {
    enum class Form { JulianNoLeap, ZeroBased, MonthWeekDay } form = Form::MonthWeekDay;
    int day = 0, week = 0, month = 0;  // Jn / n: day; Mm.w.d: month, week, day
    std::int64_t seconds = 7200;       // default 02:00
  };
  std::int64_t changeAt(const Change& change, int year, std::int64_t offsetBefore) const;

  std::int64_t standardOffset_ = 0;  // east of UTC, in seconds
  std::optional<std::int64_t> daylightOffset_;
  Change start_, end_;
};

}  // namespace pantrova::engine::native
