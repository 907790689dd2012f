#pragma once
// Stores each seed outlet's record and menu members; the business date
// starts as the outlet's business day of the moment of seeding.
#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::tenant {

void seedOutlets(store::Transaction& tx, const nlohmann::json& seed);

}  // namespace pantrova::cloud::tenant
