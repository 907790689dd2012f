#pragma once
// One family of endpoints: its tables, its routes and its part of the seed.
// app/modules.cpp lists the families; the service applies every family's
// migrations in that order, then seeds an empty database with --seed, then
// registers the routes.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/router.h"
#include "store/database.h"

namespace pantrova::cloud::kernel {

struct Module {
  std::string name;
  std::vector<store::Migration> migrations;  // ids prefixed with the family's name
  // Stores the family's records of the seed document (cloud/seed/*.json) for
  // every tenant and outlet in it; runs once, in the seeding transaction.
  std::function<void(store::Transaction&, const nlohmann::json& seed)> seed;
  std::function<void(Router&, Services&)> addRoutes;
};

}  // namespace pantrova::cloud::kernel
