/*
 * Turns dates into day numbers and back, and gives leap years, month lengths and weekdays. Both
 * conversions count years from March, so that a leap day comes last in its year, and work in eras
 * of 400 years, after which the calendar repeats.
 */
#pragma once
// The proleptic Gregorian calendar in days since 1970-01-01 (Howard Hinnant's
// algorithms), shared by the instant reader and the native zone rules.
#include <array>
#include <cstdint>

namespace pantrova::engine::internal {

struct CivilDate {
  int year = 1970, month = 1, day = 1;
};

inline bool isLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

inline int daysInMonth(std::int64_t year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table unchecked.
  return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

inline std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and the result is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

inline CivilDate civilFromDays(std::int64_t z) {
  z += 719468;
  // Division truncates toward zero, so a negative z is shifted first; this keeps doe within 0 to
  // 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that daysFromCivil takes off.
  date.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (date.month <= 2));
  return date;
}

// Rounded toward negative infinity, for instants before 1970.
inline std::int64_t floorDivide(std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// 0 Sunday … 6 Saturday.
inline int weekdayOfDays(std::int64_t days) { return static_cast<int>(days - floorDivide(days + 4, 7) * 7 + 4); }

}  // namespace pantrova::engine::internal
