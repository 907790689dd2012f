#pragma once
// The outlet's terminals (the counters a device is paired as): their records
// are the sign-in family's, other families read them through here.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::auth {

// The terminal record ({id, name, assignedPrinterId, isPrintAgent, …}) of
// that outlet; nothing when the outlet has no such terminal.
std::optional<nlohmann::json> terminalOf(store::Transaction& tx, const std::string& outletId,
                                         const std::string& terminalId);

void addTerminal(store::Transaction& tx, const std::string& outletId, const nlohmann::json& terminal);

}  // namespace pantrova::cloud::auth
