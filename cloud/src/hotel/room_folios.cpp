/*
 * Keeps the hotel's rooms as JSON records in one record table and charges restaurant bills against
 * their credit. Amounts are stored in rupees but compared and added in paise.
 */
#include "hotel/room_folios.h"

#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_table.h"
#include "order_records/rupee_text.h"
#include "order_records/rupees.h"

namespace pantrova::cloud::hotel {
namespace {

// Built on first use and then shared by all functions here, so they work on the same table.
const kernel::RecordTable& rooms() {
  static const kernel::RecordTable table("hotel_rooms");
  return table;
}

// A room whose record lacks `checkedIn`, or has it as null, counts as not checked in.
constexpr const char* kCheckedIn = "coalesce(json_extract(record, '$.checkedIn'), 0) = 1";

}  // namespace

std::string roomTableSql() { return rooms().schemaSql(); }

void seedRoom(store::Transaction& tx, const std::string& outletId, nlohmann::json room) {
  // Fills in only what the seed leaves out; amounts and states it does give are kept.
  if (!room.contains("postedAmount")) room["postedAmount"] = 0;
  if (!room.contains("checkedIn")) room["checkedIn"] = false;
  rooms().insert(tx, outletId, room);
}

// An empty condition selects every room. Room numbers stored as text sort as text, so "10" comes
// before "9".
nlohmann::json listRooms(store::Transaction& tx, const std::string& outletId, bool checkedInOnly) {
  return nlohmann::json(rooms().select(tx, outletId, checkedInOnly ? kCheckedIn : "", {},
                                       "json_extract(record, '$.roomNumber'), id"));
}

// With a limit of 5000 and 4200 posted, 800 is left: 800 passes, 801 is refused. The check and the
// update rely on the caller's one transaction.
nlohmann::json postToRoom(store::Transaction& tx, const std::string& outletId, const std::string& roomNumber,
                          engine::Paise amount) {
  auto found = rooms().select(tx, outletId, std::string(kCheckedIn) + " AND json_extract(record, '$.roomNumber') = ?",
                              {roomNumber}, "id", 1);
  if (found.empty()) throw http::validationFailed("No guest is checked in to room " + roomNumber + ".");
  nlohmann::json& room = found.front();
  const engine::Paise posted = paiseOf(room.value("postedAmount", nlohmann::json(0)));
  const engine::Paise limit = paiseOf(room.value("creditLimit", nlohmann::json(0)));
  // A room at or over its limit has zero left, never a negative amount; a missing limit counts as
  // zero.
  const engine::Paise left = limit > posted ? limit - posted : engine::Paise{};
  if (amount > left) {
    throw http::validationFailed("Only " + billing::rupeeText(left) + " of credit is left on room " + roomNumber +
                                 ". Lower the amount or take another payment.");
  }
  room["postedAmount"] = rupeesOf(posted + amount);
  rooms().update(tx, outletId, room);
  return room;
}

}  // namespace pantrova::cloud::hotel
