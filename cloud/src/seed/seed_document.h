#pragma once
// The seed documents built into the service (cloud/seed/<name>.json), chosen
// with --seed <name>.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pantrova::cloud::seed {

// The parsed document; throws std::invalid_argument for a name that is not
// built in, with a message that lists the names that are.
nlohmann::json document(std::string_view name);

std::vector<std::string> documentNames();

}  // namespace pantrova::cloud::seed
