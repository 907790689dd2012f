/*
 * Keeps each table's status and version in floor_tables and joins them with the layout from the
 * outlet data and the open order into one record. Changing a status checks it, writes the row if
 * needed and publishes. Publishing rebuilds the record from the current rows, so it belongs after
 * the writes it should show. A table without a row counts as VACANT with version 0.
 */
#include "order_records/table_status.h"

#include <array>
#include <algorithm>

#include "http/api_error.h"
#include "order_records/food_delay.h"
#include "order_records/latest_events.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"

namespace pantrova::cloud::floor {
namespace {

using nlohmann::json;

// The statuses setTableStatus accepts. FOOD_DELAYED is left out because tableState derives it, so
// trying to store it fails.
constexpr std::array<const char*, 5> kStoredStatuses = {"VACANT", "SEATED", "RUNNING", "BILLED", "DIRTY"};

// 0 means the table has no row yet. Stored versions start at 1, so setTableStatus can tell the two
// apart.
long long storedVersion(store::Transaction& tx, const std::string& outletId, const std::string& tableId) {
  auto& select = tx.prepare("SELECT version FROM floor_tables WHERE outlet_id = ? AND table_id = ?");
  select.bind(1, std::string_view(outletId)).bind(2, std::string_view(tableId));
  return select.step() ? select.integer(0) : 0;
}

// The order's summary on the table. `seatedAt` falls back to `createdAt` only when the key is
// missing; a null `seatedAt` stays null.
json liveOrderOf(const json& order) {
  return {{"orderId", order.at("id")},
          {"status", order.at("status")},
          {"pax", order.value("pax", json())},
          {"itemCount", order.value("itemCount", 0)},
          {"grandTotal", order.value("grandTotal", json(0))},
          {"seatedAt", order.value("seatedAt", order.value("createdAt", json()))},
          {"waiterName", order.value("waiterName", json())}};
}

// Empty when the table has no zone, the zone is unknown or it has no name, so a gap in the layout
// does not stop the record from being built.
std::string zoneName(const kernel::OutletData& outlet, const json& layout) {
  const auto& zoneId = layout.value("zoneId", json());
  if (!zoneId.is_string()) return "";
  const json* zone = orders::findRecord(outlet, "zones", zoneId.get<std::string>());
  return zone ? zone->value("name", std::string()) : "";
}

}  // namespace

std::string tableStatus(store::Transaction& tx, const std::string& outletId, const std::string& tableId) {
  auto& select = tx.prepare("SELECT status FROM floor_tables WHERE outlet_id = ? AND table_id = ?");
  select.bind(1, std::string_view(outletId)).bind(2, std::string_view(tableId));
  return select.step() ? select.text(0) : "VACANT";
}

json requireTable(kernel::Call& call, store::Transaction& tx, const std::string& tableId) {
  const auto outlet = orders::outletOf(call, tx);
  const json* layout = orders::findRecord(*outlet, "tables", tableId);
  if (!layout) throw http::notFound("This table no longer exists.");
  // Returned as a copy, because `layout` points into outlet data that this function stops holding
  // when it returns.
  return *layout;
}

TableState tableState(kernel::Call& call, store::Transaction& tx, const std::string& tableId) {
  const auto outlet = orders::outletOf(call, tx);
  const json* layout = orders::findRecord(*outlet, "tables", tableId);
  if (!layout) throw http::notFound("This table no longer exists.");
  const std::string& outletId = orders::callOutletId(call);
  std::string status = tableStatus(tx, outletId, tableId);
  // Stays null when the table has no open order, whatever its status.
  json liveOrder = nullptr;
  std::optional<kernel::TimePoint> kotLimitAt;
  if (const auto orderId = orders::openOrderOfTable(tx, outletId, tableId)) {
    const json order = orders::loadOrder(tx, outletId, *orderId);
    liveOrder = liveOrderOf(order);
    // Only a RUNNING table can be late. In the other states kotLimitAt stays empty and the kitchen
    // limit is not looked up.
    if (status == "RUNNING") {
      const auto limit = kitchenTimeLimit(outlet->bootstrap, call.services.kitchenTimeLimit);
      // With a limit of 20 minutes, a KOT waiting for 25 makes the table FOOD_DELAYED and leaves
      // kotLimitAt empty. One waiting for 15 leaves it RUNNING, with kotLimitAt 5 minutes ahead.
      // The change is to the local status only, not to the row.
      if (hasKotPastLimit(order, call.now, limit)) status = "FOOD_DELAYED";
      else kotLimitAt = nextKotLimit(order, call.now, limit);
    }
  }
  // `version` counts stored status changes only. A new order total or a turn to FOOD_DELAYED
  // changes the record while its version stays the same.
  json record = {{"id", tableId},
             {"zoneId", layout->value("zoneId", json())},
             {"zoneName", zoneName(*outlet, *layout)},
             {"tableCode", layout->value("tableCode", json(""))},
             {"capacity", layout->value("capacity", json(0))},
             {"shape", layout->value("shape", json("SQUARE"))},
             {"status", status},
             {"version", storedVersion(tx, outletId, tableId)},
             {"isActive", layout->value("isActive", json(true))},
             {"assignedWaiterId", layout->value("assignedWaiterId", json())},
             {"liveOrder", liveOrder}};
  return {std::move(record), kotLimitAt};
}

json tableRecord(kernel::Call& call, store::Transaction& tx, const std::string& tableId) {
  return tableState(call, tx, tableId).record;
}

void publishTable(kernel::Call& call, store::Transaction& tx, const std::string& tableId) {
  orders::emitLatest(call, "table.updated", tableRecord(call, tx, tableId), "id");
}

void setTableStatus(kernel::Call& call, store::Transaction& tx, const std::string& tableId, const std::string& status) {
  if (std::find(kStoredStatuses.begin(), kStoredStatuses.end(), status) == kStoredStatuses.end()) {
    throw http::validationFailed("Unknown table status " + status + ".");
  }
  // Called for its check alone: an unknown table throws here, before a row could be written for
  // it.
  requireTable(call, tx, tableId);
  const std::string& outletId = orders::callOutletId(call);
  // The version test matters for a table without a row: it already reads as VACANT, so setting
  // VACANT would look like no change. It gets a row with version 1; setting VACANT again writes
  // nothing, and SEATED then makes it 2.
  if (tableStatus(tx, outletId, tableId) != status || storedVersion(tx, outletId, tableId) == 0) {
    tx.prepare(
          "INSERT INTO floor_tables (outlet_id, table_id, status, version) VALUES (?, ?, ?, 1) "
          "ON CONFLICT (outlet_id, table_id) DO UPDATE SET status = excluded.status, version = version + 1")
        .bind(1, std::string_view(outletId))
        .bind(2, std::string_view(tableId))
        .bind(3, std::string_view(status))
        .run();
  }
  // Published even when the status stayed the same, as the live order in the record may have
  // changed.
  publishTable(call, tx, tableId);
}

}  // namespace pantrova::cloud::floor
