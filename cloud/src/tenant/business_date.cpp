/*
 * Works out which date a bill belongs to. The outlet's stored date wins, and the clock is
 * consulted only when that date is missing, empty or not a string.
 */
#include "tenant/business_date.h"

#include <cstdio>

#include "tenant/outlet_records.h"

namespace pantrova::cloud::tenant {

std::string businessDateAt(kernel::TimePoint at, const std::string& timezone, const engine::TimeZones& zones) {
  // Moving the instant back five hours lets the plain calendar date serve as the business date:
  // 04:59 on 10 March becomes 23:59 on 9 March, while 05:00 becomes midnight on the 10th.
  const auto turned = at - std::chrono::hours(5);
  const auto millis = kernel::epochMillis(turned);
  auto local = zones.localTime(millis, timezone.empty() ? engine::kDefaultTimeZone : timezone);
  // A zone that yields no local time falls back to the system's own zone.
  const auto parts = local ? *local : zones.systemLocalTime(millis);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
  return text;
}

std::string outletBusinessDate(store::Transaction& tx, const std::string& outletId, kernel::TimePoint at,
                               const engine::TimeZones& zones) {
  const nlohmann::json outlet = outletRecord(tx, outletId);
  const auto& date = outlet.value("businessDate", nlohmann::json());
  if (date.is_string() && !date.get<std::string>().empty()) return date.get<std::string>();
  const auto& zone = outlet.value("timezone", nlohmann::json());
  return businessDateAt(at, zone.is_string() ? zone.get<std::string>() : "", zones);
}

}  // namespace pantrova::cloud::tenant
