#pragma once
// Facts of the demo seed (cloud/seed/demo.json) that tests look up rather than copy.
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::testing {

const nlohmann::json& demoSeed();
// The seed's staff record of the first person with that role name ("Manager", …).
const nlohmann::json& demoStaffWithRole(const std::string& roleName);

}  // namespace pantrova::cloud::testing
