#pragma once
// Table states: VACANT → SEATED → RUNNING → BILLED → DIRTY → VACANT.
// The layout of a table (code, zone, seats) is outlet data; its state and
// version are kept here. FOOD_DELAYED is never stored: a RUNNING table shows
// it while a KOT of its order waits past the kitchen's time limit.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::floor {

// Sets the table's status (bumping its version when it changes) and puts
// "table.updated" with the table's record on the call's outbox.
// VALIDATION_FAILED for a status outside the list; NOT_FOUND for an unknown table.
void setTableStatus(kernel::Call& call, store::Transaction& tx, const std::string& tableId, const std::string& status);

// The stored status ("VACANT" for a table never used).
std::string tableStatus(store::Transaction& tx, const std::string& outletId, const std::string& tableId);

// The FloorTable record: layout, status, version and the running order's summary.
nlohmann::json tableRecord(kernel::Call& call, store::Transaction& tx, const std::string& tableId);

// The record as at call.now and, for a running table not yet late, when a
// waiting KOT of its order reaches the kitchen's time limit.
struct TableState {
  nlohmann::json record;
  std::optional<kernel::TimePoint> kotLimitAt;
};
TableState tableState(kernel::Call& call, store::Transaction& tx, const std::string& tableId);

// Puts the table's current record on the outbox as "table.updated" (one per table and call).
void publishTable(kernel::Call& call, store::Transaction& tx, const std::string& tableId);

// The table's layout from the outlet data; NOT_FOUND ("This table no longer exists.") otherwise.
nlohmann::json requireTable(kernel::Call& call, store::Transaction& tx, const std::string& tableId);

}  // namespace pantrova::cloud::floor
