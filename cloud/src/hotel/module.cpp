/*
 * Gathers the hotel's room table, its seed and the room list route into one `kernel::Module`. The
 * storage work is left to the room functions.
 */
#include "hotel/module.h"

#include "hotel/hotel_feature.h"
#include "hotel/room_folios.h"
#include "kernel/record_fields.h"

namespace pantrova::cloud::hotel {
namespace {

http::Response rooms(kernel::Call& call) {
  // Only the exact text "true" narrows the list; any other value lists every room.
  const bool checkedInOnly = call.request.queryValue("checkedIn").value_or("false") == "true";
  nlohmann::json list;
  call.services.db.read([&](store::Transaction& tx) {
    // Comes first in the transaction, so a refusal throws before any room is read.
    requireHotelFeature(call, tx);
    list = listRooms(tx, call.outletId, checkedInOnly);
  });
  return http::Response::json(list);
}

}  // namespace

kernel::Module module() {
  return {"hotel",
          {{"hotel-001-rooms", roomTableSql()}},
          [](store::Transaction& tx, const nlohmann::json& seed) {
            kernel::forEachSeedRecord(seed, "hotelRooms", [&](const std::string& outletId, const nlohmann::json& room) {
              seedRoom(tx, outletId, room);
            });
          },
          [](kernel::Router& router, kernel::Services&) {
            router.add(http::Method::Get, "/hotel/rooms", kernel::Access::Staff, rooms);
          }};
}

}  // namespace pantrova::cloud::hotel
