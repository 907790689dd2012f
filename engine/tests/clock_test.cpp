/*
 * Checks the way from text to an outlet's clock: parsing times of day and ISO instants, then
 * turning an instant and a zone name into a weekday and a minute of the day. The clock tests feed
 * parseIsoInstant's result to clockAt, so they rely on the parsing tested before them. Real zones
 * come from SystemTimeZones, and the NoZones port forces the fallback to the computer's local
 * time.
 */
#include "pantrova/engine/clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/native/system_time_zones.h"

using namespace pantrova::engine;

namespace {

TEST(TimeOfDay, ReadsHoursAndMinutes) {
  // Minutes since midnight: 09:30 is 9 x 60 + 30 = 570. Hours wrap at 24, so 25:15 reads as 01:15,
  // or 75, and text after the minutes is ignored.
  struct Case {
    const char* text;
    int minute;
  } cases[] = {
      {"09:30", 570}, {"9:30", 570}, {"00:00", 0},      {"23:59", 1439},
      {"24:00", 0},   {"25:15", 75}, {"09:30:00", 570}, {"22:00 IST", 1320},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseTimeOfDay(c.text), c.minute);
  }
}

TEST(TimeOfDay, RefusesTextThatIsNotATime) {
  // The hour needs one or two digits, then a colon and two digits of minutes, with nothing before
  // the hour.
  for (const char* text : {"", "9h30", "930", ":30", "9:3", "123:00", " 9:30", "ab:cd", "09-30"}) {
    SCOPED_TRACE(text);
    try {
      parseTimeOfDay(text);
      ADD_FAILURE() << "accepted";
    } catch (const RangeError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid time: ") + text);
    }
  }
}

TEST(IsoInstant, ReadsUtcOffsetsAndFractions) {
  constexpr std::int64_t kChristmasAfternoon = 1735140900000;  // 2024-12-25T15:35:00Z
  // An offset is subtracted to reach UTC: 21:05 at +05:30 is 15:35Z. Text without an offset reads
  // as UTC, and a date alone as its midnight. Fractions are cut to milliseconds, so .123456 gives
  // 123, and moments before 1970 are negative.
  struct Case {
    const char* text;
    std::int64_t epochMs;
  } cases[] = {
      {"2024-12-25T15:35:00Z", kChristmasAfternoon},
      {"2024-12-25T15:35:00.000Z", kChristmasAfternoon},
      {"2024-12-25T15:35:00.25Z", kChristmasAfternoon + 250},
      {"2024-12-25T15:35:00.123456Z", kChristmasAfternoon + 123},
      {"2024-12-25T21:05:00+05:30", kChristmasAfternoon},
      {"2024-12-25T21:05:00+0530", kChristmasAfternoon},
      {"2024-12-25T10:35:00-05:00", kChristmasAfternoon},
      {"2024-12-25T15:35Z", kChristmasAfternoon},
      {"2024-12-25T15:35:00", kChristmasAfternoon},
      {"1970-01-01", 0},
      {"1969-12-31T23:59:59Z", -1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseIsoInstant(c.text), std::optional<std::int64_t>(c.epochMs));
  }
  // The fraction is written with three digits, so .25 in the input comes back as .250.
  EXPECT_EQ(formatIsoInstant(kChristmasAfternoon + 250), "2024-12-25T15:35:00.250Z");
}

TEST(IsoInstant, RefusesGarbage) {
  for (const char* text :
       {"", "yesterday", "2024-13-01T00:00:00Z", "2024-12-25T25:00:00Z", "2024-12-25T15:35:00.Z",
        "2024-12-25T15:35:00Zjunk", "2024/12/25", "2024-12-25T15", "2024-12-25T15:35:00+5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseIsoInstant(text), std::nullopt);
  }
}

TEST(OutletClockAt, SeesTheMomentInTheZone) {
  const SystemTimeZones zones;
  // The clock is the weekday, from 1 for Monday to 7 for Sunday, then the minute of the day. An
  // empty zone gives the same clock as Asia/Kolkata. In New York 00:30Z on Monday is 20:30 on
  // Sunday, four hours back, so the weekday must come from the local date.
  struct Case {
    const char* moment;
    const char* zone;
    OutletClock clock;
  } cases[] = {
      {"2024-12-25T15:35:00Z", "Asia/Kolkata", {3, 21 * 60 + 5}},
      {"2024-12-25T15:35:00Z", "", {3, 21 * 60 + 5}},
      {"2024-12-25T19:00:00Z", "Asia/Kolkata", {4, 30}},                // past midnight: Thursday already
      {"2024-07-01T00:30:00Z", "America/New_York", {7, 20 * 60 + 30}},  // daylight saving, Sunday
      {"2024-12-29T23:59:00Z", "UTC", {7, 1439}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.moment) + " in '" + c.zone + "'");
    EXPECT_EQ(clockAt(*parseIsoInstant(c.moment), c.zone, zones), c.clock);
  }
}

// A port that knows no zone, with a fixed local time of the computer.
class NoZones final : public TimeZones {
 public:
  std::optional<LocalDateTime> localTime(std::int64_t, const std::string&) const override {
    return std::nullopt;
  }
  LocalDateTime systemLocalTime(std::int64_t) const override {
    LocalDateTime local;
    local.hour = 24;  // some formatters print midnight as 24
    local.minute = 10;
    local.weekday = "Sat";
    return local;
  }
};

TEST(OutletClockAt, UnusableZoneFallsBackToTheComputersLocalTime) {
  // Hour 24 must count as 0, giving minute 10 and not 1450.
  EXPECT_EQ(clockAt(0, "Mars/Olympus_Mons", NoZones{}), (OutletClock{6, 10}));

  const SystemTimeZones zones;
  const std::int64_t moment = *parseIsoInstant("2024-12-25T15:35:00Z");
  EXPECT_EQ(zones.localTime(moment, "Mars/Olympus_Mons"), std::nullopt);
  // The zone of the computer running the test is unknown, so the expected clock is built from its
  // own local time.
  EXPECT_EQ(clockAt(moment, "Mars/Olympus_Mons", zones), clockFromParts(zones.systemLocalTime(moment)));
}

TEST(OutletClockAt, WeekdayNames) {
  const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(isoDayOfWeekFromName(names[day - 1]), day);
  // An unknown name falls back to Monday instead of failing.
  EXPECT_EQ(isoDayOfWeekFromName("Funday"), 1);
}

}  // namespace
