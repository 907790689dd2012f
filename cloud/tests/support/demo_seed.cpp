/*
 * Parses the demo seed once, on first use, and returns references into that one constant, so they
 * stay valid for the rest of the test run.
 */
#include "support/demo_seed.h"

#include <fstream>
#include <stdexcept>

namespace pantrova::cloud::testing {

const nlohmann::json& demoSeed() {
  static const nlohmann::json seed = [] {
    std::ifstream in(std::string(PANTROVA_SOURCE_DIR) + "/cloud/seed/demo.json");
    return nlohmann::json::parse(in);
  }();
  return seed;
}

const nlohmann::json& demoStaffWithRole(const std::string& roleName) {
  const auto& seed = demoSeed();
  for (const auto& role : seed["roles"]) {
    if (role["name"] != roleName) continue;
    for (const auto& person : seed["staff"]) {
      // A matching role without staff does not end the search; a later role of the same name may
      // still have someone.
      if (person["roleId"] == role["id"]) return person;
    }
  }
  throw std::runtime_error("the demo seed has nobody with the role " + roleName);
}

}  // namespace pantrova::cloud::testing
