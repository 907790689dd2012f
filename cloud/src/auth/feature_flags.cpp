/*
 * Reads and switches the features stored as one JSON object on the tenant. Both functions reach
 * the tenant through an outlet, so a switch made for one outlet holds for the tenant's other
 * outlets too.
 */
#include "auth/feature_flags.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace pantrova::cloud::auth {
namespace {

bool isFlagName(const std::string& flag) {
  // Emptiness is tested first because front() and back() need a character. COURSE_FIRING passes;
  // "_A", "a" and "V2" do not.
  return !flag.empty() && flag.front() != '_' && flag.back() != '_' &&
         std::all_of(flag.begin(), flag.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

struct TenantFlags {
  std::string tenantId;
  nlohmann::json flags;
};

std::optional<TenantFlags> flagsOfOutlet(store::Transaction& tx, const std::string& outletId) {
  auto& query = tx.prepare(
      "SELECT t.id, t.feature_flags FROM auth_tenants t JOIN tenant_outlets o ON o.tenant_id = t.id WHERE o.id = ?");
  query.bind(1, outletId);
  if (!query.step()) return std::nullopt;
  return TenantFlags{query.text(0), nlohmann::json::parse(query.text(1))};
}

}  // namespace

nlohmann::json setFeatureFlag(store::Transaction& tx, const std::string& outletId, const std::string& flag, bool on) {
  if (!isFlagName(flag)) throw std::invalid_argument("A feature is upper-case words joined by underscores, like COURSE_FIRING.");
  auto tenant = flagsOfOutlet(tx, outletId);
  if (!tenant) throw std::runtime_error("There is no outlet " + outletId + ".");
  // Adds the flag or replaces its value; the others stay, as the whole object is written back.
  tenant->flags[flag] = on;
  tx.prepare("UPDATE auth_tenants SET feature_flags = ? WHERE id = ?")
      .bind(1, tenant->flags.dump())
      .bind(2, tenant->tenantId)
      .run();
  return tenant->flags;
}

bool featureOn(store::Transaction& tx, const std::string& outletId, const std::string& flag) {
  const auto tenant = flagsOfOutlet(tx, outletId);
  if (!tenant) return false;
  const auto value = tenant->flags.find(flag);
  // The type is tested before get, which throws on a mismatch. A stored 1 or "true" therefore
  // counts as off.
  return value != tenant->flags.end() && value->is_boolean() && value->get<bool>();
}

}  // namespace pantrova::cloud::auth
