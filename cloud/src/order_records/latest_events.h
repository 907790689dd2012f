#pragma once
// Live events of a call, one per record: a later event about the same record
// replaces the earlier one, so sockets see each record's final state once.
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"

namespace pantrova::cloud::orders {

// Replaces an earlier event of `type` whose payload[idKey] equals this one's.
void emitLatest(kernel::Call& call, const std::string& type, nlohmann::json payload, const std::string& idKey);

}  // namespace pantrova::cloud::orders
