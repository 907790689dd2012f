#include "tenant/business_date.h"

#include <cstdio>

namespace pantrova::cloud::tenant {

std::string businessDateAt(app::TimePoint at, const std::string& timezone, const engine::TimeZones& zones) {
  const auto turned = at - std::chrono::hours(5);
  const auto millis = app::epochMillis(turned);
  auto local = zones.localTime(millis, timezone.empty() ? engine::kDefaultTimeZone : timezone);
  const auto parts = local ? *local : zones.systemLocalTime(millis);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
  return text;
}

}  // namespace pantrova::cloud::tenant
