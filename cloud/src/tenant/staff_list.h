#pragma once
// The outlet's staff for the counter's pickers: no PINs, cards or hashes.
#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::tenant {

// [{id, name, roleId, roleName}] of the active staff who may work at the outlet.
nlohmann::json staffOfOutletList(store::Transaction& tx, const std::string& outletId);

}  // namespace pantrova::cloud::tenant
