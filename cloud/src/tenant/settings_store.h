#pragma once
// Saving a change of the outlet's settings, from PUT /outlet/settings or the
// service's own command line: checked by kind and range, refused when the
// engine could not bill with it, stored under the version it was based on.
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::tenant {

// `body` holds `version` and the changed settings; the outlet record after
// the change. VALIDATION_FAILED naming the refused fields, STALE_VERSION.
nlohmann::json saveSettingsChange(store::Transaction& tx, const std::string& outletId, const nlohmann::json& body);

}  // namespace pantrova::cloud::tenant
