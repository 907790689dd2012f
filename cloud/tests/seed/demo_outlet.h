#pragma once
// The demo seed and the GET /bootstrap shape assembled from it, shared by the
// seed tests.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "seed/seed_document.h"

namespace pantrova::cloud::seed::testing {

inline const nlohmann::json& demo() {
  static const nlohmann::json document = seed::document("demo");
  return document;
}

inline const nlohmann::json& demoOutlet() { return demo().at("outlets").at(0); }

inline std::set<std::string> idsOf(const nlohmann::json& records) {
  std::set<std::string> ids;
  for (const auto& record : records) ids.insert(record.at("id").get<std::string>());
  return ids;
}

// Staff as the counter sees them: never a PIN or a card id.
inline nlohmann::json staffWithoutSecrets() {
  nlohmann::json staff = nlohmann::json::array();
  for (const auto& person : demo().at("staff")) {
    staff.push_back({{"id", person.at("id")}, {"name", person.at("name")}, {"roleId", person.at("roleId")}});
  }
  return staff;
}

// The outlet data members as the service hands them to the counter and the
// engine: the seed's outlet record plus the ids and dates the service adds.
inline nlohmann::json demoBootstrap() {
  const auto& entry = demoOutlet();
  nlohmann::json outlet = entry.at("outlet");
  outlet["id"] = entry.at("id");
  outlet["businessDate"] = "2026-12-21";
  outlet["version"] = 1;
  const auto& tenant = demo().at("tenants").at(0);
  nlohmann::json bootstrap = {
      {"outlet", outlet},
      {"tenant", {{"name", tenant.at("name")}, {"logoUrl", tenant.at("logoUrl")}}},
      {"terminal", entry.at("terminals").at(0)},
      {"staff", staffWithoutSecrets()},
      {"maxDiscountPct", outlet.at("settings").at("maxDiscountPct")},
      {"menuVersion", "1"},
  };
  for (const char* member :
       {"items", "categories", "modifierGroups", "taxGroups", "channelPrices", "schedules", "offers", "zones",
        "tables", "buffetPackages", "stations", "printers"}) {
    bootstrap[member] = entry.at(member);
  }
  return bootstrap;
}

}  // namespace pantrova::cloud::seed::testing
