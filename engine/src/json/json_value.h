#pragma once
// The engine's Json type: nlohmann's, with objects kept as sorted vectors.
#include <nlohmann/json.hpp>

#include "sorted_object.h"

namespace pantrova::engine::json {

using Json = nlohmann::basic_json<SortedObject>;

}  // namespace pantrova::engine::json
