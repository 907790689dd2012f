/*
 * Runs a change on an open order inside one write transaction and offers the steps a change ends
 * with. changeOpenOrder and changeOpenOrderOnce load the order, refuse a closed one and hand it to
 * the caller's function by reference, so the response shows what that function left. Neither of
 * them saves: the function has to call commitOrder itself, or its edits reach the response but not
 * the store.
 */
#include "orders/order_changes.h"

#include "http/api_error.h"
#include "kernel/record_statuses.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "order_records/table_status.h"
#include "orders/kitchen.h"
#include "orders/repeated_sends.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

// An order without a table, such as one with a null tableId, moves nothing, and neither does a
// status for which tableStatusFor gives no table state.
void followWithTable(kernel::Call& call, store::Transaction& tx, const json& order) {
  const auto& table = order.value("tableId", json());
  if (!table.is_string()) return;
  if (auto status = tableStatusFor(order.at("status").get<std::string>())) {
    floor::setTableStatus(call, tx, table.get<std::string>(), *status);
  }
}

// Numbers and text both serve as labels: 7 and "7" give the same text. Null or any other type
// gives "", which orderLabel takes as absent.
std::string labelValue(const json& value) {
  return value.is_string() ? value.get<std::string>() : value.is_number() ? value.dump() : "";
}

}  // namespace

http::Response changeOpenOrder(kernel::Call& call,
                               const std::function<void(store::Transaction&, json& order)>& change) {
  json order;
  call.services.db.write([&](store::Transaction& tx) {
    order = loadOrder(tx, callOutletId(call), call.request.params.at("orderId"));
    requireOpenOrder(order);
    change(tx, order);
  });
  return http::Response::json(order);
}

http::Response changeOpenOrderOnce(kernel::Call& call, const std::string& sendCall,
                                   const std::function<void(store::Transaction&, json& order)>& change) {
  const auto send = requestKeyOf(sendCall, kernel::RequestBody(call.request.body));
  if (!send) return changeOpenOrder(call, change);
  const std::string& orderId = call.request.params.at("orderId");
  json order;
  call.services.db.write([&](store::Transaction& tx) {
    order = loadOrder(tx, callOutletId(call), orderId);
    // Comes before the open check, so a repeat still gets its answer when the order has been
    // closed since the first send.
    if (isRepeatedSend(tx, callOutletId(call), *send, orderId, call.request.body)) return;
    requireOpenOrder(order);
    // Recorded in the same transaction as the change, so the key and its effect belong to one
    // write.
    rememberSend(call, tx, *send, orderId, call.request.body);
    change(tx, order);
  });
  return http::Response::json(order);
}

std::optional<std::string> tableStatusFor(const std::string& orderStatus) {
  if (orderStatus == order_status::kDraft) return "SEATED";
  if (orderStatus == order_status::kBilled) return "BILLED";
  if (orderStatus == order_status::kCancelled) return "VACANT";
  if (orderStatus == order_status::kSettled) return std::nullopt;
  // Every status not named above counts as running, a newly added one too.
  return "RUNNING";
}

// Printing comes last: an exception from the save or the table step leaves before any KOT is
// printed.
void commitOrder(kernel::Call& call, store::Transaction& tx, json& order, std::optional<long long> expectedVersion,
                 const std::vector<std::string>& newKotIds) {
  saveOrder(call, tx, order, expectedVersion);
  followWithTable(call, tx, order);
  printKots(call, tx, order, newKotIds, false);
}

void commitNewOrder(kernel::Call& call, store::Transaction& tx, json& order, const std::vector<std::string>& newKotIds) {
  insertOrder(call, tx, order);
  followWithTable(call, tx, order);
  printKots(call, tx, order, newKotIds, false);
}

void requireVersion(const json& record, long long version) {
  // A record without a version counts as version 0.
  if (record.value("version", 0LL) != version) throw http::staleVersion();
}

void requireOpenOrder(const json& order) {
  if (!isOpenOrderStatus(order.value("status", std::string()))) {
    throw http::validationFailed("This order is already closed and cannot be changed.");
  }
}

// The reference points into the order's items array; appending or removing items can invalidate
// it, so finish with it first.
json& itemOf(json& order, const std::string& itemId) {
  for (auto& item : order["items"]) {
    if (item.value("id", std::string()) == itemId) return item;
  }
  throw http::notFound("This item is not on the order any more.");
}

bool wasSent(const json& item) { return !item.value("kotId", json()).is_null(); }

bool hasSentItems(const json& order) {
  for (const auto& item : order.value("items", json::array())) {
    // A cancelled item does not count, even when it went out on a KOT.
    if (wasSent(item) && item.value("status", std::string()) == "ACTIVE") return true;
  }
  return false;
}

// The first label that is not empty wins, in the order table, room, token, order number.
std::string orderLabel(const json& order) {
  if (auto code = labelValue(order.value("tableCode", json())); !code.empty()) return "Table " + code;
  if (auto room = labelValue(order.value("roomNumber", json())); !room.empty()) return "Room " + room;
  if (auto token = labelValue(order.value("tokenNumber", json())); !token.empty()) return "Token " + token;
  return "Order #" + labelValue(order.value("orderNumber", json()));
}

}  // namespace pantrova::cloud::orders
