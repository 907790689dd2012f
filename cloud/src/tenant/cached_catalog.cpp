/*
 * Assembles an outlet's stored records into one JSON document, has the engine load it as a model,
 * and keeps both together per outlet. A look-up reads the current versions in the caller's
 * transaction and reuses the kept data only when both match. The same document also serves to try
 * out settings before they are saved, without touching the cache.
 */
#include "tenant/cached_catalog.h"

#include <iostream>

#include "http/api_error.h"
#include "pantrova/engine/json_api.h"
#include "tenant/outlet_records.h"

namespace pantrova::cloud::tenant {
namespace {

using nlohmann::json;

// The discount cap appears twice in the document, within the settings and at the top level, so
// both are set here together. It is read before the settings are moved away, and anything but a
// number becomes null.
void placeSettings(json& bootstrap, json settings) {
  const auto cap = settings.value("maxDiscountPct", json());
  bootstrap["outlet"]["settings"] = std::move(settings);
  bootstrap["maxDiscountPct"] = cap.is_number() ? cap : json(nullptr);
}

json outletDataDocument(store::Transaction& tx, const std::string& outletId, const OutletVersions& versions) {
  auto bootstrap = menuMembers(tx, outletId);
  bootstrap["outlet"] = outletRecord(tx, outletId);
  bootstrap["tenant"] = tenantSummary(tx, versions.tenantId);
  bootstrap["menuVersion"] = std::to_string(versions.menuVersion);
  placeSettings(bootstrap, bootstrap["outlet"]["settings"]);
  return bootstrap;
}

std::shared_ptr<const kernel::OutletData> build(store::Transaction& tx, const std::string& outletId,
                                        const OutletVersions& versions) {
  auto bootstrap = outletDataDocument(tx, outletId, versions);
  auto model = engine::loadOutletModelJson(bootstrap.dump());
  // Nothing is cached on a refusal, so the next call tries the build again. The engine's reason
  // goes to the log and the caller gets a general message.
  if (!model.ok()) {
    std::cerr << "[tenant] the engine refused the outlet data of " << outletId << ": " << model.error().message << "\n";
    throw http::ApiError(500, "OUTLET_DATA_INVALID", "The outlet's menu could not be prepared. Please contact support.");
  }
  auto data = std::make_shared<kernel::OutletData>();
  data->outletId = outletId;
  data->menuVersion = bootstrap["menuVersion"].get<std::string>();
  data->bootstrap = std::move(bootstrap);
  data->model = std::move(model).value();
  return data;
}

}  // namespace

std::shared_ptr<const kernel::OutletData> CachedCatalog::outlet(store::Transaction& tx, const std::string& outletId) {
  auto versions = outletVersions(tx, outletId);
  {
    std::lock_guard lock(mutex_);
    auto found = entries_.find(outletId);
    // Either version alone can change, as a settings save bumps only the first, so both must be
    // equal.
    if (found != entries_.end() && found->second.version == versions.version &&
        found->second.menuVersion == versions.menuVersion) {
      return found->second.data;
    }
  }
  // Built outside the lock: two callers may build the same version once each.
  auto data = build(tx, outletId, versions);
  std::lock_guard lock(mutex_);
  auto& entry = entries_[outletId];
  // A slower builder of an older version must not replace a newer entry.
  if (versions.version >= entry.version && versions.menuVersion >= entry.menuVersion) {
    entry = {versions.version, versions.menuVersion, data};
  }
  // The caller gets the data built from its own transaction, even when a newer entry stays in the
  // cache.
  return data;
}

std::vector<std::string> settingsTheEngineRefuses(store::Transaction& tx, const std::string& outletId,
                                                  const json& current, const json& changed,
                                                  const std::vector<std::string>& changedNames) {
  auto bootstrap = outletDataDocument(tx, outletId, outletVersions(tx, outletId));
  // Each trial overwrites the settings and the cap of the one shared document, so nothing of the
  // previous trial remains.
  auto loads = [&](const json& settings) {
    placeSettings(bootstrap, settings);
    return engine::loadOutletModelJson(bootstrap.dump()).ok();
  };
  if (loads(changed)) return {};
  std::vector<std::string> refused;
  for (const auto& name : changedNames) {
    // Each name is tried alone on top of the current settings, to tell which change is to blame.
    json alone = current;
    alone[name] = changed[name];
    if (!loads(alone)) refused.push_back(name);
  }
  return refused.empty() ? changedNames : refused;  // refused only together: each is named
}

json CachedCatalog::settings(store::Transaction& tx, const std::string& outletId) {
  return outletRecord(tx, outletId)["settings"];
}

}  // namespace pantrova::cloud::tenant
