#pragma once
// The tenant's switchable features, as every session of its outlets carries
// them (`tenant.featureFlags`). Counters take a change at their next sign-in
// or token renewal.
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::auth {

// Switches one flag of the tenant that holds the outlet; the tenant's flags
// after the change. A flag is upper-case words joined by underscores.
nlohmann::json setFeatureFlag(store::Transaction& tx, const std::string& outletId, const std::string& flag, bool on);

// Whether the tenant that holds the outlet has the flag on (off when missing),
// as stored now: a switch takes effect at once, whatever sessions carry.
bool featureOn(store::Transaction& tx, const std::string& outletId, const std::string& flag);

}  // namespace pantrova::cloud::auth
