#pragma once
// Stores the seed's tenants, roles, staff (PINs and cards hashed) and terminals.
#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::auth {

void seedPeople(store::Transaction& tx, const nlohmann::json& seed);

}  // namespace pantrova::cloud::auth
