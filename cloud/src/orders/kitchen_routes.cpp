// Sending items to the kitchen and printing a KOT again.
#include "http/api_error.h"
#include "kernel/request_body.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "orders/kitchen.h"
#include "orders/order_changes.h"
#include "orders/routes.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using kernel::Access;
using http::Method;

http::Response fireOrderKot(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  // Without a course, the pending items of every course go and held ones stay; a course from 1 to
  // 4 sends its own pending and held items.
  const auto course = body.integer("courseNumber", 1, 4, "The course");
  return changeOpenOrderOnce(call, "kots", [&](store::Transaction& tx, json& order) {
    const auto kot = fireKot(call, tx, order, course);
    // Here firing is the whole request, so having nothing to send is an error, raised before
    // anything is committed.
    if (!kot) throw http::validationFailed("Nothing new to send to the kitchen.");
    commitOrder(call, tx, order, std::nullopt, std::vector<std::string>{*kot});
  });
}

// Loads the order itself and does not go through changeOpenOrder or commitOrder, so the order is
// answered as loaded. The write transaction is there for the print jobs.
http::Response reprintKot(kernel::Call& call) {
  json order;
  call.services.db.write([&](store::Transaction& tx) {
    order = loadOrder(tx, callOutletId(call), call.request.params.at("orderId"));
    printKots(call, tx, order, {call.request.params.at("kotId")}, true);
  });
  return http::Response::json(order);
}

}  // namespace

void addKitchenRoutes(kernel::Router& router) {
  router.add(Method::Post, "/orders/{orderId}/kots", Access::Staff, fireOrderKot);
  router.add(Method::Post, "/orders/{orderId}/kots/{kotId}/reprint", Access::Staff, reprintKot);
}

}  // namespace pantrova::cloud::orders
