#pragma once
// The hotel's rooms as the restaurant posts bills to them: who is checked in,
// the credit the front desk allows and what was posted so far.
#include <string>

#include <nlohmann/json.hpp>

#include "pantrova/engine/units.h"
#include "store/database.h"

namespace pantrova::cloud::hotel {

std::string roomTableSql();
void seedRoom(store::Transaction& tx, const std::string& outletId, nlohmann::json room);

// Checked-in rooms (every room without `checkedInOnly`) by room number.
nlohmann::json listRooms(store::Transaction& tx, const std::string& outletId, bool checkedInOnly);

// Posts the amount to the checked-in room with that number; refused when no
// guest is checked in or the amount passes the credit left. Returns the room.
nlohmann::json postToRoom(store::Transaction& tx, const std::string& outletId, const std::string& roomNumber,
                          engine::Paise amount);

}  // namespace pantrova::cloud::hotel
