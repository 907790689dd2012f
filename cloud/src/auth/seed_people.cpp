/*
 * Fills the people tables from the seed JSON with plain inserts, all in the caller's transaction.
 * A missing list counts as empty, but a record without a required field such as its id throws.
 * Seeding the same ids twice fails on the primary keys. PINs and card ids are hashed on the way
 * in.
 */
#include "auth/seed_people.h"

#include "auth/secrets.h"
#include "auth/terminals.h"

namespace pantrova::cloud::auth {
namespace {

using nlohmann::json;

// A missing field, a value that is not text and empty text all become NULL in the database.
std::optional<std::string> optionalText(const json& record, const char* name) {
  auto found = record.find(name);
  if (found == record.end() || !found->is_string() || found->get<std::string>().empty()) return std::nullopt;
  return found->get<std::string>();
}

// Someone without a PIN or card gets NULL, so no hash of an empty secret is ever stored.
std::optional<std::string> hashedOrNothing(const json& record, const char* name) {
  auto secret = optionalText(record, name);
  return secret ? std::optional<std::string>(slowHash(*secret)) : std::nullopt;
}

void seedTenants(store::Transaction& tx, const json& seed) {
  for (const auto& tenant : seed.value("tenants", json::array())) {
    auto& insert = tx.prepare("INSERT INTO auth_tenants (id, name, logo_url, feature_flags) VALUES (?, ?, ?, ?)");
    insert.bind(1, tenant.at("id").get<std::string>()).bind(2, tenant.at("name").get<std::string>());
    insert.bind(3, optionalText(tenant, "logoUrl")).bind(4, tenant.value("featureFlags", json::object()).dump());
    insert.run();
  }
}

// Adding 0.5 before the cast rounds to the nearest hundredth: 12.35 percent is stored as 1235 even
// if the product comes out slightly below that.
void seedRoles(store::Transaction& tx, const json& seed) {
  const char* sql =
      "INSERT INTO auth_roles (id, tenant_id, name, permissions, max_discount_hundredths, is_owner) "
      "VALUES (?, ?, ?, ?, ?, ?)";
  for (const auto& role : seed.value("roles", json::array())) {
    auto name = role.at("name").get<std::string>();
    // An explicit isOwner wins; the name decides only when the field is absent, and it must be
    // exactly "Owner".
    bool isOwner = role.value("isOwner", name == "Owner");
    auto& insert = tx.prepare(sql);
    insert.bind(1, role.at("id").get<std::string>()).bind(2, role.at("tenantId").get<std::string>());
    insert.bind(3, name).bind(4, role.value("permissions", json::array()).dump());
    // Percent with at most two decimals: stored as hundredths to keep it exact.
    insert.bind(5, static_cast<std::int64_t>(role.value("maxDiscountPct", 0.0) * 100 + 0.5));
    insert.bind(6, std::int64_t{isOwner ? 1 : 0}).run();
  }
}

void seedStaff(store::Transaction& tx, const json& seed) {
  const char* sql =
      "INSERT INTO auth_staff (id, tenant_id, name, role_id, pin_hash, card_hash, outlet_ids) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)";
  for (const auto& person : seed.value("staff", json::array())) {
    auto& insert = tx.prepare(sql);
    insert.bind(1, person.at("id").get<std::string>()).bind(2, person.at("tenantId").get<std::string>());
    insert.bind(3, person.at("name").get<std::string>()).bind(4, person.at("roleId").get<std::string>());
    insert.bind(5, hashedOrNothing(person, "pin")).bind(6, hashedOrNothing(person, "cardId"));
    // Without outletIds this stores "[]", which outletsOf in the sessions code reads as access to
    // all outlets of the tenant.
    insert.bind(7, person.value("outletIds", json::array()).dump()).run();
  }
}

void seedTerminals(store::Transaction& tx, const json& seed) {
  for (const auto& outlet : seed.value("outlets", json::array())) {
    for (const auto& terminal : outlet.value("terminals", json::array())) {
      // Terminals are nested in their outlet in the seed, so the outlet's id is taken from the
      // enclosing record.
      addTerminal(tx, outlet.at("id").get<std::string>(), terminal);
    }
  }
}

}  // namespace

void seedPeople(store::Transaction& tx, const json& seed) {
  // Roles refer to tenants and staff to both, so the parents go in first to satisfy the foreign
  // keys.
  seedTenants(tx, seed);
  seedRoles(tx, seed);
  seedStaff(tx, seed);
  seedTerminals(tx, seed);
}

}  // namespace pantrova::cloud::auth
