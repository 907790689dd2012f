// Moving orders and items between tables: transfer, merge, move items.
#include <algorithm>

#include "auth/guard.h"
#include "http/api_error.h"
#include "kernel/record_id.h"
#include "kernel/record_statuses.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "order_records/table_status.h"
#include "orders/order_builder.h"
#include "orders/order_changes.h"
#include "orders/routes.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using kernel::Access;
using http::Method;

// Upper limit for the guest count when merged orders add theirs together.
constexpr long long kMaxPax = 200;

// A table that can take guests now; its layout.
json freeTable(kernel::Call& call, store::Transaction& tx, const std::string& tableId, bool occupiedAllowed) {
  // The two refusals for a dirty or billed table hold for both callers. The flag lifts just the
  // check for an open order, which moveItems needs because its items may join one.
  const json table = floor::requireTable(call, tx, tableId);
  const std::string code = table.value("tableCode", std::string());
  const std::string status = floor::tableStatus(tx, callOutletId(call), tableId);
  if (status == "DIRTY") throw http::validationFailed("Table " + code + " is waiting to be cleared. Mark it clean first.");
  if (status == "BILLED") throw http::validationFailed("Table " + code + " has a printed bill waiting for payment.");
  if (!occupiedAllowed) {
    if (auto open = openOrderOfTable(tx, callOutletId(call), tableId)) {
      // The conflict names the order that holds the table, so the client can lead the user to it.
      throw http::conflict("Table " + code + " already has an order.", {{"orderId", *open}});
    }
  }
  return table;
}

void refuseBilled(const json& order) {
  if (order.value("status", std::string()) == order_status::kBilled) {
    throw http::validationFailed(orderLabel(order) + " has a printed bill. Settle or void it first.");
  }
}

// The KOTs that carried these items go along with them (reprints, slips).
void carryKots(const json& from, json& to, const json& items) {
  // Items hold just the id of their KOT. Without the ticket on the new order, a reprint there
  // through kotOf would answer NOT_FOUND.
  for (const auto& item : items) {
    const auto& kotId = item.value("kotId", json());
    if (kotId.is_null()) continue;
    const auto& kots = to["kots"];
    // Items often share a ticket. With three items of one KOT, the first copies the ticket and the
    // other two find it there.
    if (std::any_of(kots.begin(), kots.end(), [&](const json& k) { return k.at("id") == kotId; })) continue;
    for (const auto& kot : from.at("kots")) {
      // The ticket is copied whole and also stays on the old order, which may keep some of its
      // items.
      if (kot.at("id") == kotId) to["kots"].push_back(kot);
    }
  }
}

// Checks the new table, moves the order, and releases the old table last.
http::Response transferOrder(kernel::Call& call) {
  auth::requirePermission(call, "CAN_TRANSFER_TABLE");
  const kernel::RequestBody body(call.request.body);
  const std::string toTableId = body.requiredText("toTableId", 64, "Choose a table.");
  return changeOpenOrder(call, [&](store::Transaction& tx, json& order) {
    const json fromTable = order.value("tableId", json());
    // An order without a table has null here, which differs from every table id, so it can be
    // given its first table this way.
    if (fromTable == toTableId) throw http::validationFailed("The order is already on this table.");
    // Occupied tables are refused, since the orders table's unique index allows one open order per
    // table.
    const json table = freeTable(call, tx, toTableId, false);
    order["tableId"] = toTableId;
    order["tableCode"] = table.value("tableCode", json());
    commitOrder(call, tx, order, std::nullopt);
    // Done after the commit, when the order no longer names this table. An order that had no table
    // leaves nothing to release.
    if (fromTable.is_string()) floor::setTableStatus(call, tx, fromTable.get<std::string>(), "VACANT");
  });
}

// Empties each source order into the target and commits the source straight away; the target is
// committed once, after the last source. Both sides must be free of a printed bill, as its items
// would no longer match.
http::Response mergeOrders(kernel::Call& call) {
  auth::requirePermission(call, "CAN_TRANSFER_TABLE");
  const kernel::RequestBody body(call.request.body);
  const auto sourceIds = body.textList("sourceOrderIds", "The orders to merge");
  if (sourceIds.empty()) throw http::validationFailed("Choose the tables to merge.");
  return changeOpenOrder(call, [&](store::Transaction& tx, json& target) {
    refuseBilled(target);
    for (const auto& sourceId : sourceIds) {
      if (sourceId == target.at("id")) throw http::validationFailed("An order cannot be merged into itself.");
      // Loaded anew in each round. An id listed twice therefore meets its order already cancelled
      // the second time, and requireOpenOrder is asked again.
      json source = loadOrder(tx, callOutletId(call), sourceId);
      requireOpenOrder(source);
      refuseBilled(source);
      carryKots(source, target, source.at("items"));
      // Cancelled items come along too, so the target keeps the full record of what was ordered,
      // unlike moveItems, which takes active ones.
      for (const auto& item : source.at("items")) target["items"].push_back(item);
      // A missing count is taken as 1. Orders of 4 and 3 guests make 7, while 150 and 100 stop at
      // 200.
      target["pax"] = std::min(kMaxPax, target.value("pax", 1LL) + source.value("pax", 1LL));
      // The items now live on the target; leaving them here as well would put the same lines on
      // two orders.
      source["items"] = json::array();
      source["status"] = order_status::kCancelled;
      source["mergedIntoOrderId"] = target.at("id");
      commitOrder(call, tx, source, std::nullopt);
    }
    commitOrder(call, tx, target, std::nullopt);
  });
}

// The order on the target table that takes the moved items: its open one, or a new one.
json receivingOrder(kernel::Call& call, store::Transaction& tx, const json& source, const std::string& tableId,
                    bool& isNew) {
  // Called for its refusals; the table's layout is not needed here. An open order on the table is
  // fine, as it will take the items.
  freeTable(call, tx, tableId, true);
  if (auto open = openOrderOfTable(tx, callOutletId(call), tableId)) {
    isNew = false;
    json order = loadOrder(tx, callOutletId(call), *open);
    refuseBilled(order);
    return order;
  }
  // The new order is built in memory and not saved here. The flag tells moveItems to commit it as
  // new and not as a change to a stored order.
  isNew = true;
  // A made-up request body lets newOrder run the same checks as for an order sent by a client. The
  // waiter is carried over from the source.
  const json header = {{"orderType", "DINE_IN"}, {"tableId", tableId}, {"waiterId", source.value("waiterId", json())}};
  return newOrder(call, tx, kernel::newRecordId(call.now), kernel::RequestBody(header));
}

// Copies the chosen items, checks them, puts them on the order of the other table and then removes
// them from the source. Neither order is changed until every item has passed, so one unfit item
// refuses the whole move.
http::Response moveItems(kernel::Call& call) {
  auth::requirePermission(call, "CAN_TRANSFER_TABLE");
  const kernel::RequestBody body(call.request.body);
  const auto itemIds = body.textList("itemIds", "The items to move");
  const std::string toTableId = body.requiredText("toTableId", 64, "Choose a table.");
  if (itemIds.empty()) throw http::validationFailed("Choose the items to move.");
  return changeOpenOrder(call, [&](store::Transaction& tx, json& source) {
    if (source.value("tableId", json()) == toTableId) throw http::validationFailed("The items are already on this table.");
    json moving = json::array();
    for (const auto& itemId : itemIds) {
      const json& item = itemOf(source, itemId);
      if (item.value("status", std::string()) != "ACTIVE" || !item.value("invoiceId", json()).is_null()) {
        throw http::validationFailed("Only items that are not cancelled and not on a bill can move.");
      }
      // A copy, so erasing the item from the source further down does not affect it.
      moving.push_back(item);
    }
    bool isNew = false;
    json target = receivingOrder(call, tx, source, toTableId, isNew);
    carryKots(source, target, moving);
    bool anySent = false;
    for (const auto& item : moving) {
      target["items"].push_back(item);
      anySent = anySent || wasSent(item);
    }
    auto& items = source["items"];
    // Removes by id in one pass and keeps the order of the lines that stay.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const json& i) { return std::find(itemIds.begin(), itemIds.end(), i.at("id")) != itemIds.end(); }),
                items.end());
    // A draft that receives items already in the kitchen is no longer a draft. Later statuses are
    // left as they are.
    if (anySent && target.at("status") == order_status::kDraft) target["status"] = order_status::kKotFired;
    if (isNew) {
      // No KOTs are handed over for printing: the carried tickets went to the kitchen when they
      // were fired.
      commitNewOrder(call, tx, target, {});
    } else {
      commitOrder(call, tx, target, std::nullopt);
    }
    commitOrder(call, tx, source, std::nullopt);
  });
}

}  // namespace

void addMovingRoutes(kernel::Router& router) {
  router.add(Method::Post, "/orders/{orderId}/transfer", Access::Staff, transferOrder);
  router.add(Method::Post, "/orders/{orderId}/merge", Access::Staff, mergeOrders);
  router.add(Method::Post, "/orders/{orderId}/move-items", Access::Staff, moveItems);
}

}  // namespace pantrova::cloud::orders
