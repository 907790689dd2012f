#include "order_records/food_delay.h"

namespace pantrova::cloud::floor {

using nlohmann::json;

std::chrono::minutes kitchenTimeLimit(const json& bootstrap) {
  const auto& minutes = bootstrap.value("/outlet/settings/kotDelayMinutes"_json_pointer, json());
  if (minutes.is_number_integer() && minutes.get<long long>() > 0) return std::chrono::minutes(minutes.get<long long>());
  return kFoodDelayedAfter;
}

bool hasKotPastLimit(const json& order, kernel::TimePoint now, std::chrono::minutes limit) {
  for (const auto& kot : order.value("kots", json::array())) {
    const std::string status = kot.value("status", std::string());
    if (kot.value("kind", std::string("ORDER")) != "ORDER" || (status != "QUEUED" && status != "PREPARING")) continue;
    const auto fired = kernel::parseIsoTime(kot.value("firedAt", std::string()));
    if (fired && now - *fired > limit) return true;
  }
  return false;
}

}  // namespace pantrova::cloud::floor
