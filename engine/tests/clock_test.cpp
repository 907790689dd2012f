/*
 * Checks how the engine reads times of day and ISO instants, and how it turns an instant into an
 * outlet's local weekday and minute. The tests are mostly tables of literal cases, with
 * SCOPED_TRACE naming the case that fails. Parsed instants feed the zone tests, so a fault in
 * parseIsoInstant can show up there too. Zone rules come from SystemTimeZones, which makes those
 * results depend on the time zone data of the machine running them.
 */
#include "pantrova/engine/clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/native/system_time_zones.h"

using namespace pantrova::engine;

namespace {

TEST(TimeOfDay, ReadsHoursAndMinutes) {
  // The result counts minutes from midnight, so 09:30 is 9 * 60 + 30 = 570. Hours past 23 wrap
  // round the day: 25:15 is 1515 minutes, less 1440 gives 75. Seconds or a zone label after the
  // minutes do not change the result.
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
  // The hour may have one digit, but the minutes need two, so 9:3 is refused although 9:30 is
  // read. A third hour digit and a leading space are refused as well.
  for (const char* text : {"", "9h30", "930", ":30", "9:3", "123:00", " 9:30", "ab:cd", "09-30"}) {
    SCOPED_TRACE(text);
    try {
      parseTimeOfDay(text);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining texts are
      // still tried.
      ADD_FAILURE() << "accepted";
    } catch (const RangeError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid time: ") + text);
    }
  }
}

TEST(IsoInstant, ReadsUtcOffsetsAndFractions) {
  constexpr std::int64_t kChristmasAfternoon = 1735140900000;  // 2024-12-25T15:35:00Z
  // An offset is taken away to reach UTC: 21:05 at +05:30 and 10:35 at -05:00 are both 15:35Z.
  // Text without an offset counts as UTC, and a bare date as its midnight. A fraction is cut to
  // milliseconds, so .25 adds 250 and .123456 adds 123. Instants before 1970 are negative.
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
      {"2024-02-29T10:00:00Z", 1709200800000},  // a leap day
      {"2000-02-29", 951782400000},             // a leap day of a century divisible by 400
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseIsoInstant(c.text), std::optional<std::int64_t>(c.epochMs));
  }
  // Writing always gives three fraction digits here, so the .25 read above comes back as .250.
  EXPECT_EQ(formatIsoInstant(kChristmasAfternoon + 250), "2024-12-25T15:35:00.250Z");
}

TEST(IsoInstant, RefusesGarbage) {
  for (const char* text :
       {"", "yesterday", "2024-13-01T00:00:00Z", "2024-12-25T25:00:00Z", "2024-12-25T15:35:00.Z",
        "2024-12-25T15:35:00Zjunk", "2024/12/25", "2024-12-25T15", "2024-12-25T15:35:00+5",
        // days and seconds that do not exist are not carried into the next ones
        "2024-02-30T10:00:00Z", "2023-02-29T10:00:00Z", "1900-02-29", "2024-04-31", "2024-12-32",
        "2024-12-25T23:59:60Z", "2024-12-25T15:35:00+24:00", "2024-12-25T15:35:00+05:60"}) {
    SCOPED_TRACE(text);
    // A bad instant gives an empty optional, unlike parseTimeOfDay, which throws; callers have to
    // check before using the value.
    EXPECT_EQ(parseIsoInstant(text), std::nullopt);
  }
}

TEST(OutletClockAt, SeesTheMomentInTheZone) {
  const SystemTimeZones zones;
  // The expected clock is the ISO weekday, Monday 1 to Sunday 7, then the minute of the local day.
  // 15:35Z in Kolkata is 21:05 on Wednesday, hence {3, 1265}. An empty zone name gives the same
  // clock as Asia/Kolkata. The New York case steps back over midnight: 00:30Z on Monday less four
  // hours is 20:30 on Sunday.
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

TEST(OutletClockAt, ANameThatIsNoZoneIsRefused) {
  const SystemTimeZones zones;
  const std::int64_t moment = *parseIsoInstant("2024-12-25T15:35:00Z");
  // Abbreviations and offsets are no zone names, whatever a platform would guess.
  for (const char* zone : {"Mars/Olympus_Mons", "IST", "ist", "PST", "+05:30", "Asia/Kolkata ", "../etc/passwd"}) {
    SCOPED_TRACE(zone);
    // The two layers refuse differently: localTime reports an unknown name as an empty optional,
    // while clockAt throws with the name in its message.
    EXPECT_EQ(zones.localTime(moment, zone), std::nullopt);
    try {
      clockAt(moment, zone, zones);
      ADD_FAILURE() << "accepted";
    } catch (const RangeError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unknown time zone: ") + zone);
    }
  }
}

TEST(ZoneNames, MatchWithoutRegardToLetterCase) {
  // A match returns the zone list's own spelling, not the caller's, and an older name is kept:
  // ASIA/CALCUTTA becomes Asia/Calcutta, not Asia/Kolkata. The whole name has to match, so neither
  // a region alone nor a longer path is accepted.
  struct Case {
    const char* name;
    std::optional<std::string_view> zone;
  } cases[] = {
      {"Asia/Kolkata", "Asia/Kolkata"},    {"asia/kolkata", "Asia/Kolkata"}, {"ASIA/CALCUTTA", "Asia/Calcutta"},
      {"america/new_york", "America/New_York"}, {"utc", "UTC"}, {"Etc/GMT+5", "Etc/GMT+5"},
      {"est5edt", "EST5EDT"}, {"IST", std::nullopt}, {"", std::nullopt}, {"Asia", std::nullopt},
      {"Asia/Kolkata/x", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zoneNameOf(c.name), c.zone);
  }
}

// The system's files list transitions only up to 2037; later years follow each
// file's own rule, daylight saving included.
TEST(OutletClockAt, FollowsDaylightSavingRulesAfter2037) {
  const SystemTimeZones zones;
  // Pairs of neighbouring minutes pin each change from both sides. In March, 06:59Z at five hours
  // behind is 1:59, and 07:00Z at four hours behind is 3:00. In November the local hour repeats:
  // 05:59Z is 1:59 and 06:00Z is 1:00 again.
  struct Case {
    const char* moment;
    const char* zone;
    int hour, minute;
  } cases[] = {
      {"2040-07-01T16:00:00Z", "America/New_York", 12, 0},  // EDT
      {"2040-12-01T17:00:00Z", "America/New_York", 12, 0},  // EST
      {"2040-03-11T06:59:00Z", "America/New_York", 1, 59},  // the minute before the change
      {"2040-03-11T07:00:00Z", "America/New_York", 3, 0},   // second Sunday of March
      {"2040-11-04T05:59:00Z", "America/New_York", 1, 59},
      {"2040-11-04T06:00:00Z", "America/New_York", 1, 0},   // first Sunday of November
      {"2099-07-15T11:00:00Z", "Europe/London", 12, 0},     // BST
      {"2099-03-29T00:59:00Z", "Europe/London", 0, 59},
      {"2099-03-29T01:00:00Z", "Europe/London", 2, 0},      // last Sunday of March, 01:00 UTC
      {"2060-01-15T01:00:00Z", "Australia/Sydney", 12, 0},  // AEDT, the southern summer
      {"2060-07-15T02:00:00Z", "Australia/Sydney", 12, 0},  // AEST
      {"2070-01-15T00:15:00Z", "Australia/Lord_Howe", 11, 15},  // half an hour of daylight saving
      {"2070-07-15T00:15:00Z", "Australia/Lord_Howe", 10, 45},
      {"2100-02-28T18:29:00Z", "Asia/Kolkata", 23, 59},
      {"2100-03-01T18:30:00Z", "asia/kolkata", 0, 0},       // 2100 is no leap year
      {"2050-06-01T12:00:00Z", "Asia/Kathmandu", 17, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.moment) + " in " + c.zone);
    const auto local = zones.localTime(*parseIsoInstant(c.moment), c.zone);
    // This has to be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(local);
    EXPECT_EQ(local->hour * 60 + local->minute, c.hour * 60 + c.minute);
  }
  // The table compares only hour and minute, so the date is checked here. Adding 5:30 to 18:30Z
  // lands on midnight, which moves the day from 1 to 2 March.
  const auto leapDayAfter = zones.localTime(*parseIsoInstant("2100-03-01T18:30:00Z"), "Asia/Kolkata");
  ASSERT_TRUE(leapDayAfter);
  EXPECT_EQ(std::vector<int>({leapDayAfter->year, leapDayAfter->month, leapDayAfter->day}),
            std::vector<int>({2100, 3, 2}));
  EXPECT_EQ(leapDayAfter->weekday, "Tue");
}

TEST(OutletClockAt, WeekdayNames) {
  const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(isoDayOfWeekFromName(names[day - 1]), day);
  // An unknown name is not refused but falls back to 1, the number for Monday.
  EXPECT_EQ(isoDayOfWeekFromName("Funday"), 1);
}

}  // namespace
