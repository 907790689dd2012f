#pragma once
// Guests' calls from a table or room (waiter, water, bill): OPEN until a
// counter acknowledges ("ACKNOWLEDGED") or resolves ("RESOLVED") them.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::floor {

// Stores a new OPEN call and puts "table.call" on the outbox. `place` names
// the table (`tableId` or `tableCode`) or the room (`roomNumber`).
nlohmann::json raiseTableCall(kernel::Call& call, store::Transaction& tx, const nlohmann::json& place,
                              const std::string& callType);

// Oldest first; the newest calls only when there are very many.
std::vector<nlohmann::json> tableCalls(store::Transaction& tx, const std::string& outletId,
                                       const std::optional<std::string>& status);

// OPEN → ACKNOWLEDGED, OPEN/ACKNOWLEDGED → RESOLVED; a call already past that
// state answers STALE_VERSION (another counter got there first).
nlohmann::json moveTableCall(kernel::Call& call, store::Transaction& tx, const std::string& callId,
                             const std::string& toStatus);

extern const char* const kTableCallsSchemaSql;

}  // namespace pantrova::cloud::floor
