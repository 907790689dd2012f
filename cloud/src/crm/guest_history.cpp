#include "crm/guest_history.h"

#include <algorithm>
#include <map>
#include <vector>

#include "kernel/record_fields.h"
#include "kernel/time_text.h"
#include "order_records/order_store.h"

namespace pantrova::cloud::crm {
namespace {

using nlohmann::json;

// Favourites come from the recent visits: tastes change.
constexpr int kVisitsForFavourites = 50;
constexpr std::size_t kFavourites = 5;

struct DishHabit {
  int orders = 0;          // visits in which the dish was ordered
  std::size_t latest = 0;  // index of the newest such visit (0 = the latest)
};

// Dishes by the number of visits they were ordered in, then the most recent, then id.
json favouriteDishes(const std::vector<json>& visits) {
  std::map<std::string, DishHabit> habits;
  for (std::size_t at = 0; at < visits.size(); ++at) {
    std::map<std::string, bool> inThisVisit;  // each dish once per visit
    for (const auto& item : visits[at].value("items", json::array())) {
      if (kernel::textOr(item, "status") != "ACTIVE" || item.value("isRefill", false)) continue;
      if (auto dish = kernel::textField(item, "menuItemId")) inThisVisit[*dish] = true;
    }
    // The first visit that names a dish is its newest (visits come newest first).
    for (const auto& entry : inThisVisit) ++habits.try_emplace(entry.first, DishHabit{0, at}).first->second.orders;
  }
  std::vector<std::pair<std::string, DishHabit>> ranked(habits.begin(), habits.end());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.second.orders != b.second.orders) return a.second.orders > b.second.orders;
    if (a.second.latest != b.second.latest) return a.second.latest < b.second.latest;
    return a.first < b.first;
  });
  json ids = json::array();
  for (std::size_t i = 0; i < ranked.size() && i < kFavourites; ++i) ids.push_back(ranked[i].first);
  return ids;
}

}  // namespace

json withEarlierVisitsDated(json customer, kernel::TimePoint now) {
  if (!customer.contains("earlierVisits") || !customer["earlierVisits"].is_object()) return customer;
  json& earlier = customer["earlierVisits"];
  const auto days = earlier.value("daysSinceLastVisit", json());
  if (days.is_number_integer()) {
    earlier["lastVisitAt"] = kernel::isoTime(now - std::chrono::hours(24) * days.get<long long>());
  }
  earlier.erase("daysSinceLastVisit");
  return customer;
}

json withVisits(store::Transaction& tx, const std::string& outletId, json customer) {
  const auto orders = orders::settledOrdersOfCustomer(tx, outletId, kernel::textOr(customer, "id"), kVisitsForFavourites);
  const json earlier = customer.value("earlierVisits", json::object());
  customer.erase("earlierVisits");
  customer["visits"] = orders.settled + earlier.value("visits", 0LL);
  // Times are the service's own ISO texts, so the later one sorts last.
  json last = orders.latest.empty() ? json(nullptr) : orders.latest.front().value("createdAt", json());
  const json earlierLast = earlier.value("lastVisitAt", json());
  if (earlierLast.is_string() && (!last.is_string() || earlierLast.get<std::string>() > last.get<std::string>())) {
    last = earlierLast;
  }
  customer["lastVisitAt"] = last;
  json favourites = favouriteDishes(orders.latest);
  for (const auto& dish : earlier.value("favouriteItemIds", json::array())) {
    if (favourites.size() >= kFavourites) break;
    if (std::find(favourites.begin(), favourites.end(), dish) == favourites.end()) favourites.push_back(dish);
  }
  customer["favouriteItemIds"] = favourites;
  if (!customer.contains("tier")) customer["tier"] = nullptr;
  if (!customer.value("points", json()).is_number()) customer["points"] = 0;
  if (!customer.contains("allergies")) customer["allergies"] = nullptr;
  return customer;
}

}  // namespace pantrova::cloud::crm
