/*
 * Checks that the business date follows the outlet's own clock and turns at 05:00 there, not at
 * midnight.
 */
#include <gtest/gtest.h>

#include "pantrova/engine/native/system_time_zones.h"
#include "tenant/business_date.h"

namespace pantrova::cloud::tenant {
namespace {

TEST(BusinessDate, TurnsAtFiveInTheMorningOfTheOutletsZone) {
  const engine::SystemTimeZones zones;
  // The first two instants lie one minute apart, on either side of the turn. London keeps GMT in
  // early March, so its clock shows the UTC time.
  struct Case {
    const char* instant;
    const char* zone;
    const char* businessDate;
  } cases[] = {
      {"2025-03-10T23:29:00Z", "Asia/Kolkata", "2025-03-10"},  // 04:59 on 11 March in Kolkata
      {"2025-03-10T23:30:00Z", "Asia/Kolkata", "2025-03-11"},  // 05:00
      {"2025-03-11T18:29:00Z", "", "2025-03-11"},              // 23:59, default zone
      {"2025-03-11T04:00:00Z", "Europe/London", "2025-03-10"},  // 04:00 in London
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.instant);
    EXPECT_EQ(businessDateAt(*kernel::parseIsoTime(c.instant), c.zone, zones), c.businessDate);
  }
}

}  // namespace
}  // namespace pantrova::cloud::tenant
