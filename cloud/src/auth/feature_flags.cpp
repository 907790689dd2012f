#include "auth/feature_flags.h"

#include <algorithm>
#include <stdexcept>

namespace pantrova::cloud::auth {
namespace {

bool isFlagName(const std::string& flag) {
  return !flag.empty() && flag.front() != '_' && flag.back() != '_' &&
         std::all_of(flag.begin(), flag.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

}  // namespace

nlohmann::json setFeatureFlag(store::Transaction& tx, const std::string& outletId, const std::string& flag, bool on) {
  if (!isFlagName(flag)) throw std::invalid_argument("A feature is upper-case words joined by underscores, like COURSE_FIRING.");
  auto& query = tx.prepare(
      "SELECT t.id, t.feature_flags FROM auth_tenants t JOIN tenant_outlets o ON o.tenant_id = t.id WHERE o.id = ?");
  query.bind(1, outletId);
  if (!query.step()) throw std::runtime_error("There is no outlet " + outletId + ".");
  const std::string tenantId = query.text(0);
  auto flags = nlohmann::json::parse(query.text(1));
  flags[flag] = on;
  tx.prepare("UPDATE auth_tenants SET feature_flags = ? WHERE id = ?").bind(1, flags.dump()).bind(2, tenantId).run();
  return flags;
}

}  // namespace pantrova::cloud::auth
