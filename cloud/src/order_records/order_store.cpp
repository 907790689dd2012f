/*
 * Reads and writes order rows: the whole order is JSON in `document`, and a few of its fields are
 * repeated as columns for the queries. Saving and inserting take the same path: check the table,
 * refresh the figures, stamp version and time, write the row, then announce. Everything runs in
 * the caller's transaction. The announcement has to come last, because the table's record is built
 * by reading the order back from the database.
 */
#include "order_records/order_store.h"

#include "http/api_error.h"
#include "kernel/record_statuses.h"
#include "kernel/time_text.h"
#include "order_records/latest_events.h"
#include "order_records/order_figures.h"
#include "order_records/table_status.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

// Empty for an order without a table, whether `tableId` is missing, null or otherwise not a
// string.
std::optional<std::string> tableOf(const json& order) {
  const auto& table = order.value("tableId", json());
  if (!table.is_string()) return std::nullopt;
  return table.get<std::string>();
}

// Call this only after the row is written: publishTable loads the table's open order through the
// same transaction and would otherwise send the old figures.
void announce(kernel::Call& call, store::Transaction& tx, const json& order) {
  emitLatest(call, "order.updated",
             {{"orderId", order.at("id")},
              {"version", order.at("version")},
              {"status", order.at("status")},
              {"tableId", order.value("tableId", json())},
              {"roomNumber", order.value("roomNumber", json())}},
             "orderId");
  // Only the table the order names now is published, not one it has just left.
  if (auto table = tableOf(order)) floor::publishTable(call, tx, *table);
}

}  // namespace

json loadOrder(store::Transaction& tx, const std::string& outletId, const std::string& orderId) {
  auto& select = tx.prepare("SELECT document FROM orders WHERE id = ? AND outlet_id = ?");
  select.bind(1, std::string_view(orderId)).bind(2, std::string_view(outletId));
  // The outlet is part of the lookup, so another outlet's order id looks the same as one that does
  // not exist.
  if (!select.step()) throw http::notFound("This order no longer exists.");
  return json::parse(select.text(0));
}

void saveOrder(kernel::Call& call, store::Transaction& tx, json& order, std::optional<long long> expectedVersion) {
  const std::string id = order.at("id").get<std::string>();
  const std::string outletId = order.at("outletId").get<std::string>();
  auto& current = tx.prepare("SELECT version FROM orders WHERE id = ? AND outlet_id = ?");
  current.bind(1, std::string_view(id)).bind(2, std::string_view(outletId));
  if (!current.step()) throw http::notFound("This order no longer exists.");
  const long long stored = current.integer(0);
  // Two checks: the version the caller expects, if given, and the one inside the document being
  // saved. With 7 stored, an expected 6 is stale, and so is a document loaded at 6 even when
  // nothing is expected. A document without a version reads as -1, which matches no stored
  // version, as these start at 1.
  if ((expectedVersion && *expectedVersion != stored) || order.value("version", -1LL) != stored) {
    throw http::staleVersion();
  }
  const std::optional<std::string> table = tableOf(order);
  const std::string status = order.at("status").get<std::string>();
  // Only an open order claims its table. One being settled or cancelled is saved even if the table
  // already has another open order.
  if (table && isOpenOrderStatus(status)) requireNoOtherOpenOrder(tx, outletId, *table, id);
  // Must come before order.dump() below, or the stored document would keep the old figures.
  refreshOrderFigures(call, tx, order);
  // The version lives in the document and in its own column. Both must move together, since the
  // next save compares them.
  order["version"] = stored + 1;
  order["updatedAt"] = kernel::isoTime(call.now);
  tx.prepare(
        "UPDATE orders SET table_id = ?, status = ?, business_date = ?, version = ?, document = ? "
        "WHERE id = ? AND outlet_id = ?")
      .bind(1, table)
      .bind(2, std::string_view(status))
      .bind(3, std::string_view(order.value("businessDate", std::string())))
      .bind(4, static_cast<std::int64_t>(stored + 1))
      .bind(5, std::string_view(order.dump()))
      .bind(6, std::string_view(id))
      .bind(7, std::string_view(outletId))
      .run();
  announce(call, tx, order);
}

// The document must already hold `id`, `outletId`, `status` and `createdAt`, as at() throws when
// one is missing. Unlike saveOrder, this checks the table whatever the order's status.
void insertOrder(kernel::Call& call, store::Transaction& tx, json& order) {
  const std::optional<std::string> table = tableOf(order);
  const std::string outletId = order.at("outletId").get<std::string>();
  if (table) requireNoOtherOpenOrder(tx, outletId, *table, order.at("id").get<std::string>());
  refreshOrderFigures(call, tx, order);
  // Overwrites any version the caller set, to agree with the literal 1 in the statement below.
  order["version"] = 1;
  order["updatedAt"] = kernel::isoTime(call.now);
  // Several strings bound here as views are temporaries that last until the end of this statement,
  // so keep run() in the same chain.
  tx.prepare(
        "INSERT INTO orders (id, outlet_id, table_id, status, business_date, version, created_at, document) "
        "VALUES (?, ?, ?, ?, ?, 1, ?, ?)")
      .bind(1, std::string_view(order.at("id").get<std::string>()))
      .bind(2, std::string_view(outletId))
      .bind(3, table)
      .bind(4, std::string_view(order.at("status").get<std::string>()))
      .bind(5, std::string_view(order.value("businessDate", std::string())))
      .bind(6, std::string_view(order.at("createdAt").get<std::string>()))
      .bind(7, std::string_view(order.dump()))
      .run();
  announce(call, tx, order);
}

void requireNoOtherOpenOrder(store::Transaction& tx, const std::string& outletId, const std::string& tableId,
                             const std::string& orderId) {
  const auto open = openOrderOfTable(tx, outletId, tableId);
  // An order may be saved again on its own table. Only a different open order is a conflict, and
  // its id goes along in the details.
  if (open && *open != orderId) {
    throw http::conflict("Another terminal just opened an order on this table.", {{"orderId", *open}});
  }
}

std::optional<std::string> openOrderOfTable(store::Transaction& tx, const std::string& outletId,
                                            const std::string& tableId) {
  auto& select = tx.prepare("SELECT id FROM orders WHERE outlet_id = ? AND table_id = ? AND " + openOrderSql());
  select.bind(1, std::string_view(outletId)).bind(2, std::string_view(tableId));
  // Takes the first row only. This relies on a table having at most one open order, which the
  // checks in saveOrder and insertOrder keep up.
  if (!select.step()) return std::nullopt;
  return select.text(0);
}

CustomerOrders settledOrdersOfCustomer(store::Transaction& tx, const std::string& outletId,
                                       const std::string& customerId, int latestLimit) {
  // Shared by both queries so that the count and the list cover the same orders. With 12 settled
  // orders and a limit of 5, `settled` is 12 and `latest` holds 5.
  const std::string where =
      " FROM orders WHERE outlet_id = ? AND status = ? AND json_extract(document, '$.customerId') = ?";
  CustomerOrders found;
  auto& count = tx.prepare("SELECT COUNT(*)" + where);
  count.bind(1, std::string_view(outletId)).bind(2, std::string_view(order_status::kSettled))
      .bind(3, std::string_view(customerId));
  if (count.step()) found.settled = count.integer(0);
  // Newest means opened last, not settled last: created_at is set on insert and saveOrder leaves
  // it alone. The id decides between orders with the same time, which keeps the sequence stable.
  auto& latest = tx.prepare("SELECT document" + where + " ORDER BY created_at DESC, id DESC LIMIT ?");
  latest.bind(1, std::string_view(outletId)).bind(2, std::string_view(order_status::kSettled))
      .bind(3, std::string_view(customerId)).bind(4, latestLimit);
  while (latest.step()) found.latest.push_back(json::parse(latest.text(0)));
  return found;
}

std::vector<json> openOrders(store::Transaction& tx, const std::string& outletId) {
  auto& select =
      tx.prepare("SELECT document FROM orders WHERE outlet_id = ? AND " + openOrderSql() + " ORDER BY created_at, id");
  select.bind(1, std::string_view(outletId));
  std::vector<json> orders;
  while (select.step()) orders.push_back(json::parse(select.text(0)));
  return orders;
}

}  // namespace pantrova::cloud::orders
