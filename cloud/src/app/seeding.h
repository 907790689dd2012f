#pragma once
// Loads a seed document into an empty database, once, in one transaction.
#include <nlohmann/json.hpp>

#include "kernel/module.h"

namespace pantrova::cloud::app {

// The service's own tables (the seeding record, the relayed live events),
// applied before the families'.
std::vector<store::Migration> appMigrations();

// Stores every family's part of the seed unless a seed was stored before;
// true when it seeded now.
bool seedIfEmpty(store::Database& db, const std::vector<kernel::Module>& modules, const std::string& seedName,
                 const nlohmann::json& seed);

}  // namespace pantrova::cloud::app
