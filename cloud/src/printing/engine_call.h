#pragma once
// One engine operation in its JSON form. A failure is the service's fault
// (the inputs are built here), so it becomes INTERNAL with words for staff.
#include <string>

#include <nlohmann/json.hpp>

#include "pantrova/engine/clock.h"

namespace pantrova::cloud::printing {

nlohmann::json engineCall(const std::string& operation, const nlohmann::json& input,
                          const engine::TimeZones& zones);

}  // namespace pantrova::cloud::printing
