/*
 * Translates between the outlet tables and the JSON the service works with. The record and the
 * menu members are stored as JSON text and parsed on each read. Changes to settings or business
 * date raise `version` but leave `menu_version` as it is, and run in the caller's transaction.
 */
#include "tenant/outlet_records.h"

#include "http/api_error.h"

namespace pantrova::cloud::tenant {

using nlohmann::json;

namespace {
http::ApiError unknownOutlet() { return http::notFound("This outlet is not set up in the service."); }
}  // namespace

OutletVersions outletVersions(store::Transaction& tx, const std::string& outletId) {
  auto& query = tx.prepare("SELECT tenant_id, version, menu_version FROM tenant_outlets WHERE id = ?");
  query.bind(1, outletId);
  if (!query.step()) throw unknownOutlet();
  return {query.text(0), query.integer(1), query.integer(2)};
}

json outletRecord(store::Transaction& tx, const std::string& outletId) {
  auto& query = tx.prepare(
      "SELECT profile, settings, version, business_date, tenant_id FROM tenant_outlets WHERE id = ?");
  query.bind(1, outletId);
  if (!query.step()) throw unknownOutlet();
  auto record = json::parse(query.text(0));
  // Set after parsing, so the columns win over members of the same name in the stored profile.
  record["id"] = outletId;
  record["tenantId"] = query.text(4);
  record["settings"] = json::parse(query.text(1));
  record["version"] = query.integer(2);
  record["businessDate"] = query.text(3);
  return record;
}

json menuMembers(store::Transaction& tx, const std::string& outletId) {
  json members = json::object();
  // Each known member starts as an empty array, so one without a row is still present in the
  // result.
  for (const char* name : kMenuMembers) members[name] = json::array();
  auto& query = tx.prepare("SELECT member, content FROM tenant_outlet_members WHERE outlet_id = ?");
  query.bind(1, outletId);
  while (query.step()) members[query.text(0)] = json::parse(query.text(1));
  return members;
}

json tenantSummary(store::Transaction& tx, const std::string& tenantId) {
  auto& query = tx.prepare("SELECT name, logo_url FROM auth_tenants WHERE id = ?");
  query.bind(1, tenantId);
  // A missing tenant row gives an empty name and no logo instead of an error.
  if (!query.step()) return {{"name", ""}, {"logoUrl", nullptr}};
  return {{"name", query.text(0)}, {"logoUrl", query.isNull(1) ? json(nullptr) : json(query.text(1))}};
}

void saveSettings(store::Transaction& tx, const std::string& outletId, const json& settings,
                  std::int64_t expectedVersion) {
  // Once the outlet is known to exist, zero changed rows below can only mean another version. Two
  // saves based on version 4: the first makes it 5, the second matches no row and is refused.
  outletVersions(tx, outletId);  // NOT_FOUND first
  tx.prepare("UPDATE tenant_outlets SET settings = ?, version = version + 1 WHERE id = ? AND version = ?")
      .bind(1, settings.dump())
      .bind(2, outletId)
      .bind(3, expectedVersion)
      .run();
  if (tx.changes() == 0) throw http::staleVersion();
}

// Takes no expected version, but the bump makes a settings save based on the earlier record fail
// as stale.
void setBusinessDate(store::Transaction& tx, const std::string& outletId, const std::string& businessDate) {
  tx.prepare("UPDATE tenant_outlets SET business_date = ?, version = version + 1 WHERE id = ?")
      .bind(1, businessDate)
      .bind(2, outletId)
      .run();
  if (tx.changes() == 0) throw unknownOutlet();
}

}  // namespace pantrova::cloud::tenant
