// The floor plan and marking a cleared table clean.
#include "floor/routes.h"
#include "http/api_error.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "order_records/table_status.h"

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;
using kernel::Access;
using http::Method;

// A default stands in only for an absent key; a key stored as null goes out as null.
json zoneRecord(const json& zone) {
  return {{"id", zone.value("id", json())},
          {"name", zone.value("name", json(""))},
          {"isActive", zone.value("isActive", json(true))},
          {"sortOrder", zone.value("sortOrder", json(0))},
          {"defaultPriceChannel", zone.value("defaultPriceChannel", json())},
          {"serviceChargePct", zone.value("serviceChargePct", json())}};
}

// The layout and the tables' states are read in one transaction, so the zones and tables of an
// answer belong together. An outlet without either list gives empty arrays, not null.
http::Response floorSnapshot(kernel::Call& call) {
  json snapshot = {{"zones", json::array()}, {"tables", json::array()}};
  call.services.db.read([&](store::Transaction& tx) {
    const auto outlet = orders::outletOf(call, tx);
    for (const auto& zone : outlet->bootstrap.value("zones", json::array())) snapshot["zones"].push_back(zoneRecord(zone));
    for (const auto& table : outlet->bootstrap.value("tables", json::array())) {
      snapshot["tables"].push_back(tableRecord(call, tx, table.at("id").get<std::string>()));
    }
  });
  return http::Response::json(snapshot);
}

// The check, the new status and the answer share one write transaction. An unknown table or a
// running order throws before the status is touched.
http::Response markClean(kernel::Call& call) {
  const std::string tableId = call.request.params.at("tableId");
  json table;
  call.services.db.write([&](store::Transaction& tx) {
    const json layout = requireTable(call, tx, tableId);
    // This must come before the status change, or a table whose order is still open would show as
    // VACANT.
    if (orders::openOrderOfTable(tx, orders::callOutletId(call), tableId)) {
      throw http::validationFailed("Table " + layout.value("tableCode", std::string()) +
                                   " still has a running order. Settle or move it first.");
    }
    setTableStatus(call, tx, tableId, "VACANT");
    // Read again after the change, so that the counter gets the new status and not the one found
    // on entry.
    table = tableRecord(call, tx, tableId);
  });
  return http::Response::json(table);
}

}  // namespace

void addFloorRoutes(kernel::Router& router) {
  router.add(Method::Get, "/floor", Access::Staff, floorSnapshot);
  router.add(Method::Post, "/floor/tables/{tableId}/clean", Access::Staff, markClean);
}

}  // namespace pantrova::cloud::floor
