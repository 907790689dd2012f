// Adding items to an order, changing an unsent one, cancelling one.
#include <algorithm>

#include "auth/guard.h"
#include "http/api_error.h"
#include "kernel/record_id.h"
#include "kernel/record_statuses.h"
#include "orders/kitchen.h"
#include "orders/order_builder.h"
#include "orders/order_changes.h"
#include "orders/order_guards.h"
#include "orders/order_items.h"
#include "orders/routes.h"
#include "pantrova/engine/money.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using kernel::Access;
using http::Method;
namespace engine = pantrova::engine;

http::Response addOrderItems(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  return changeOpenOrderOnce(call, "items", [&](store::Transaction& tx, json& order) {
    // Holds the newly added lines and not those the order already had, so a send that was wholly
    // repeated gives an empty list and skips the guards and the status change below.
    const json added = addItems(call, tx, order, body);
    // Lines already on the order (a send repeated without its request id)
    // were approved when they came first.
    if (!added.empty()) {
      guardNoCharge(call, tx, order, added);
      // Has to run before the status is overwritten below, while the order still reads as billed.
      guardPrintedBill(call, tx, order);
    }
    // New items make a printed bill incomplete: the order runs again.
    if (!added.empty() && order.at("status") == order_status::kBilled) order["status"] = order_status::kKotFired;
    std::vector<std::string> kots;
    // Firing without a course sends whatever is pending, including lines added by earlier
    // requests. If nothing waits, the list of KOTs stays empty and the request still succeeds,
    // unlike in fireOrderKot.
    if (body.flag("fireKot")) {
      if (auto kot = fireKot(call, tx, order, std::nullopt)) kots.push_back(*kot);
    }
    commitOrder(call, tx, order, std::nullopt, kots);
  });
}

http::Response patchOrderItem(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  const long long version = body.version();
  return changeOpenOrder(call, [&](store::Transaction& tx, json& order) {
    json& item = itemOf(order, call.request.params.at("itemId"));
    // The version in the body is the line's own, not the order's, so a change to another line does
    // not make this request stale.
    requireVersion(item, version);
    if (wasSent(item) || item.value("status", std::string()) != "ACTIVE") {
      throw http::validationFailed("This item has gone to the kitchen. Cancel it instead of changing it.");
    }
    // A billed line would no longer match its printed bill.
    if (!item.value("invoiceId", json()).is_null()) {
      throw http::validationFailed("This item is on a bill. Void the bill first, then change the item.");
    }
    if (auto quantity = body.number("quantity", "The quantity")) item["quantity"] = checkedQuantity(*quantity);
    // Leaving the member out keeps the note as it is; naming it without a text clears the note to
    // null.
    if (body.names("specialInstructions")) {
      const auto note = body.text("specialInstructions", 200, "The kitchen note");
      item["specialInstructions"] = note ? json(*note) : json(nullptr);
    }
    // The total follows from the quantity, so it is worked out again before the order is
    // committed.
    refreshLineTotal(item);
    // The check above tied the request's version to the stored one, so version 3 becomes 4 here. A
    // version above 1 also tells requireSameLine that the line was changed since it came, so a
    // repeated send of the original line is not compared with it.
    item["version"] = version + 1;
    commitOrder(call, tx, order, std::nullopt);
  });
}

// Subtracts in whole thousandths, because doubles drift: 0.3 - 0.1 gives 0.19999999999999998,
// while 300 - 100 = 200 gives exactly the double for 0.2.
double quantityLeft(double quantity, double cancelled) {
  const auto all = engine::toMilliQuantity(quantity);
  const auto less = engine::toMilliQuantity(cancelled);
  if (!all.ok() || !less.ok()) throw http::validationFailed("The quantity to cancel is not valid.");
  return engine::toQuantity(engine::MilliQty::of(all.value().count() - less.value().count()));
}

// The id of the cancelled part of the item: the item itself, or a line split off it.
std::string cancelledPart(kernel::Call& call, json& order, json& item, std::optional<double> quantity) {
  const double all = item.at("quantity").get<double>();
  // The amount must be above zero and at most what the line holds; asking for exactly the whole
  // line goes on to the next case.
  if (quantity && (*quantity <= 0 || *quantity > all)) {
    throw http::validationFailed("You can cancel from 1 to the item's quantity.");
  }
  // Cancelling the whole line needs no split: the line keeps its id and the caller marks it
  // cancelled.
  if (!quantity || *quantity == all) {
    item["version"] = item.value("version", 1LL) + 1;
    return item.at("id").get<std::string>();
  }
  // The split-off line starts as a full copy, so it keeps the dish, the choices and the KOT id of
  // its origin. Cancelling 1 of 3 gives a new line of 1 and leaves 2 on the old one.
  json part = item;
  part["id"] = kernel::newRecordId(call.now);
  part["version"] = 1;
  part["quantity"] = *quantity;
  item["quantity"] = quantityLeft(all, *quantity);
  item["version"] = item.value("version", 1LL) + 1;
  refreshLineTotal(item);
  auto& items = order["items"];
  // The new line goes right behind the one it came from. Inserting can move the array's elements
  // in memory, so references into the items, the caller's included, must not be used after it;
  // that is why an id is returned and not a reference.
  const auto position = std::find_if(items.begin(), items.end(), [&](const json& i) { return i.at("id") == item.at("id"); });
  items.insert(position + 1, part);
  return part.at("id").get<std::string>();
}

http::Response cancelOrderItem(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  const std::string reason = body.requiredText("reason", 200, "Give a reason for cancelling the item.");
  const auto quantity = body.number("quantity", "The quantity");
  return changeOpenOrder(call, [&](store::Transaction& tx, json& order) {
    const std::string itemId = call.request.params.at("itemId");
    json& item = itemOf(order, itemId);
    if (item.value("status", std::string()) != "ACTIVE") throw http::validationFailed("This item is already cancelled.");
    if (!item.value("invoiceId", json()).is_null()) {
      throw http::validationFailed("This item is on a bill. Void the bill first, then cancel the item.");
    }
    // Read before the split, because the reference to the item may no longer be valid after
    // cancelledPart.
    const bool sent = wasSent(item);
    if (sent) {
      // The approval is for the amount being cancelled: the requested quantity, or the whole line
      // if none was given.
      auth::requireApproval(call, tx, "CAN_CANCEL_KOT", "CANCEL_KOT", itemId,
                            quantity.value_or(item.at("quantity").get<double>()));
    }
    // The split runs first, as the argument, and itemOf then searches the changed array for the
    // returned id. From here on the code works with this part and leaves the earlier reference
    // alone.
    json& part = itemOf(order, cancelledPart(call, order, item, quantity));
    part["status"] = "CANCELLED";
    part["cancelReason"] = reason;
    std::vector<std::string> slips;
    // The slip takes a copy of the part, so its status and reason must be set by now. It lists the
    // cancelled quantity, not what is left on the line.
    if (sent) slips.push_back(cancellationSlip(call, tx, order, {part}));
    commitOrder(call, tx, order, std::nullopt, slips);
  });
}

}  // namespace

void addItemRoutes(kernel::Router& router) {
  router.add(Method::Post, "/orders/{orderId}/items", Access::Staff, addOrderItems);
  router.add(Method::Patch, "/orders/{orderId}/items/{itemId}", Access::Staff, patchOrderItem);
  router.add(Method::Post, "/orders/{orderId}/items/{itemId}/cancel", Access::Staff, cancelOrderItem);
}

}  // namespace pantrova::cloud::orders
