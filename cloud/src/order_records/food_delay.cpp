/*
 * Finds late kitchen tickets from the order's own "kots" records. Both queries share one list of
 * firing times and differ only at the limit: a ticket exactly at it is not yet late but still
 * counts as the next one due.
 */
#include "order_records/food_delay.h"

#include <vector>

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;

// When each kitchen ticket still waiting in the kitchen was fired.
std::vector<kernel::TimePoint> waitingKotsFiredAt(const json& order) {
  std::vector<kernel::TimePoint> fired;
  for (const auto& kot : order.value("kots", json::array())) {
    const std::string status = kot.value("status", std::string());
    if (kot.value("kind", std::string("ORDER")) != "ORDER" || (status != "QUEUED" && status != "PREPARING")) continue;
    // A ticket whose firing time is missing or unparsable is left out, so it never makes a table
    // late.
    if (const auto at = kernel::parseIsoTime(kot.value("firedAt", std::string()))) fired.push_back(*at);
  }
  return fired;
}

}  // namespace

std::chrono::seconds kitchenTimeLimit(const json& bootstrap, std::chrono::seconds serviceLimit) {
  const auto& minutes = bootstrap.value("/outlet/settings/kotDelayMinutes"_json_pointer, json());
  // Zero, negative, fractional or absent minutes fall back to the service's limit.
  if (minutes.is_number_integer() && minutes.get<long long>() > 0) return std::chrono::minutes(minutes.get<long long>());
  return serviceLimit;
}

bool hasKotPastLimit(const json& order, kernel::TimePoint now, std::chrono::seconds limit) {
  for (const auto fired : waitingKotsFiredAt(order)) {
    if (now - fired > limit) return true;
  }
  return false;
}

std::optional<kernel::TimePoint> nextKotLimit(const json& order, kernel::TimePoint now, std::chrono::seconds limit) {
  std::optional<kernel::TimePoint> next;
  for (const auto fired : waitingKotsFiredAt(order)) {
    const kernel::TimePoint reached = fired + limit;
    // With a limit of 15 minutes, tickets fired at 12:00 and 12:10 give 12:25 when asked at 12:20.
    if (reached >= now && (!next || reached < *next)) next = reached;
  }
  return next;
}

}  // namespace pantrova::cloud::floor
