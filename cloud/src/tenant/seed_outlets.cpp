/*
 * Fills the outlet tables from the seed document, one outlet row followed by a row for each menu
 * member. A seed without outlets stores nothing, while an outlet lacking its id, tenant or profile
 * raises an exception.
 */
#include "tenant/seed_outlets.h"

#include "kernel/service_clock.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "tenant/business_date.h"
#include "tenant/outlet_records.h"

namespace pantrova::cloud::tenant {

using nlohmann::json;

void seedOutlets(store::Transaction& tx, const json& seed) {
  const engine::SystemTimeZones zones;
  // Taken once, so all outlets are dated from the same instant.
  const auto now = kernel::serviceNow();
  for (const auto& outlet : seed.value("outlets", json::array())) {
    auto profile = outlet.at("outlet");
    auto settings = profile.value("settings", json::object());
    // Settings have their own column, so they are taken out of the profile before it is stored.
    profile.erase("settings");
    auto outletId = outlet.at("id").get<std::string>();
    tx.prepare(
          "INSERT INTO tenant_outlets (id, tenant_id, profile, settings, version, business_date, menu_version) "
          "VALUES (?, ?, ?, ?, 1, ?, 1)")
        .bind(1, outletId)
        .bind(2, outlet.at("tenantId").get<std::string>())
        .bind(3, profile.dump())
        .bind(4, settings.dump())
        .bind(5, businessDateAt(now, profile.value("timezone", ""), zones))
        .run();
    // A member the seed leaves out is stored as an empty list, so each outlet has a row for every
    // member.
    for (const char* member : kMenuMembers) {
      tx.prepare("INSERT INTO tenant_outlet_members (outlet_id, member, content) VALUES (?, ?, ?)")
          .bind(1, outletId)
          .bind(2, member)
          .bind(3, outlet.value(member, json::array()).dump())
          .run();
    }
  }
}

}  // namespace pantrova::cloud::tenant
