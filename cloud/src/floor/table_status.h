#pragma once
// Table states: VACANT → SEATED → RUNNING → BILLED → DIRTY → VACANT.
#include <string>

#include "app/call.h"
#include "store/database.h"

namespace pantrova::cloud::floor {

// Sets the table's status (bumping its version) and puts "table.status" on
// the call's outbox.
void setTableStatus(app::Call& call, store::Transaction& tx, const std::string& tableId, const std::string& status);

}  // namespace pantrova::cloud::floor
