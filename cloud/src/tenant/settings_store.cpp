#include "tenant/settings_store.h"

#include "http/api_error.h"
#include "tenant/cached_catalog.h"
#include "tenant/outlet_records.h"
#include "tenant/outlet_settings.h"

namespace pantrova::cloud::tenant {
namespace {

using nlohmann::json;

// Stored settings must always load: a change the engine would refuse is
// refused here, with the field's name, instead of breaking every order.
void refuseWhatTheEngineRefuses(store::Transaction& tx, const std::string& outletId, const json& current,
                                const SettingsChange& change) {
  auto refused = settingsTheEngineRefuses(tx, outletId, current, change.settings, change.changedNames);
  if (refused.empty()) return;
  json fieldMessages = json::object();
  for (const auto& name : refused) fieldMessages[name] = "Bills cannot be worked out with this value.";
  throw http::validationFailed("Some settings could not be saved.", fieldMessages);
}

}  // namespace

json saveSettingsChange(store::Transaction& tx, const std::string& outletId, const json& body) {
  auto current = outletRecord(tx, outletId);
  auto change = settingsChange(body, current["settings"]);
  refuseWhatTheEngineRefuses(tx, outletId, current["settings"], change);
  saveSettings(tx, outletId, change.settings, change.expectedVersion);
  return outletRecord(tx, outletId);
}

}  // namespace pantrova::cloud::tenant
