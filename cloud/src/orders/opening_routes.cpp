// Opening an order, and reading orders.
#include "http/api_error.h"
#include "kernel/record_id.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "orders/kitchen.h"
#include "orders/order_builder.h"
#include "orders/order_changes.h"
#include "orders/order_guards.h"
#include "orders/repeated_sends.h"
#include "orders/routes.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using kernel::Access;
using http::Method;

// Looks the id up without the outlet, because the id alone is the primary key of the table. The
// outlet of the row found then tells a repeated order from an id that another outlet uses.
std::optional<json> existingOrder(store::Transaction& tx, const std::string& outletId, const std::string& orderId) {
  auto& select = tx.prepare("SELECT outlet_id FROM orders WHERE id = ?");
  select.bind(1, std::string_view(orderId));
  if (!select.step()) return std::nullopt;
  if (select.text(0) != outletId) throw http::validationFailed("This order id is already in use.");
  return loadOrder(tx, outletId, orderId);
}

// Builds the order in one write transaction: header, items, the guard, the first KOT, then a
// single commit. The header comes first because it checks the table, so an order that cannot be
// placed fails before its items are built.
http::Response createOrder(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  // The client's own id is what lets a repeated request be recognised. Without one, a new id is
  // made for each request and a retry becomes another order.
  const std::string orderId = body.text("id", 64, "The order id").value_or(kernel::newRecordId(call.now));
  if (!kernel::isClientId(orderId)) throw http::validationFailed("The order id is not valid.");
  json order;
  int status = 201;
  call.services.db.write([&](store::Transaction& tx) {
    // The same order sent again (the answer was lost on the way) is answered
    // as it stands; under its id with another cart it is refused.
    const SendKey send{"order", orderId};
    if (auto known = existingOrder(tx, callOutletId(call), orderId)) {
      // Called for the refusal it raises when the cart differs. Its result is not needed, since
      // the known order is the answer in any other case.
      isRepeatedSend(tx, callOutletId(call), send, orderId, call.request.body);
      order = std::move(*known);
      // 200 in place of 201 tells the client that this request created nothing.
      status = 200;
      return;
    }
    // Uses the order's own transaction, so the remembered request and the order are stored
    // together.
    rememberSend(call, tx, send, orderId, call.request.body);
    order = newOrder(call, tx, orderId, body);
    const json added = addItems(call, tx, order, body);
    guardNoCharge(call, tx, order, added);
    std::vector<std::string> kots;
    if (body.flag("fireKot")) {
      // With no pending line there is no KOT, and the order is still created, as a draft.
      if (auto kot = fireKot(call, tx, order, std::nullopt)) kots.push_back(*kot);
    }
    // Saved after firing, so the first stored state already has the KOT and the fired status.
    commitNewOrder(call, tx, order, kots);
  });
  return http::Response::json(order, status);
}

http::Response getOrder(kernel::Call& call) {
  json order;
  call.services.db.read(
      [&](store::Transaction& tx) { order = loadOrder(tx, callOutletId(call), call.request.params.at("orderId")); });
  return http::Response::json(order);
}

// Picks the members a list of orders needs and leaves out the items, KOTs and bills. A member the
// order lacks becomes null, so each entry has the same set of keys.
json runningEntry(const json& order) {
  static const char* const kMembers[] = {"id",           "orderNumber",   "orderType",      "status",
                                         "acceptanceStatus", "tableId",    "tableCode",      "roomNumber",
                                         "tokenNumber",  "customerName",  "customerPhone",  "aggregatorName",
                                         "aggregatorOrderId", "waiterName", "itemCount",    "createdAt",
                                         "grandTotal",   "version"};
  json entry = json::object();
  for (const char* member : kMembers) entry[member] = order.value(member, json());
  return entry;
}

http::Response runningOrders(kernel::Call& call) {
  json list = json::array();
  // One read transaction covers the whole list, so its entries belong to the same moment.
  call.services.db.read([&](store::Transaction& tx) {
    for (const auto& order : openOrders(tx, callOutletId(call))) list.push_back(runningEntry(order));
  });
  return http::Response::json(list);
}

}  // namespace

void addOpeningRoutes(kernel::Router& router) {
  router.add(Method::Post, "/orders", Access::Staff, createOrder);
  // The fixed path stands ahead of the pattern below, which the word "running" would also fit.
  router.add(Method::Get, "/orders/running", Access::Staff, runningOrders);
  router.add(Method::Get, "/orders/{orderId}", Access::Staff, getOrder);
}

}  // namespace pantrova::cloud::orders
