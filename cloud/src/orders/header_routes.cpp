// Changing an order's header, serving it and cancelling it.
#include "auth/guard.h"
#include "http/api_error.h"
#include "kernel/record_statuses.h"
#include "order_records/bill_void.h"
#include "order_records/order_bill.h"
#include "order_records/order_figures.h"
#include "order_records/outlet_facts.h"
#include "orders/kitchen.h"
#include "orders/order_changes.h"
#include "orders/order_guards.h"
#include "orders/order_header.h"
#include "orders/routes.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
using kernel::Access;
using http::Method;

constexpr const char* kChangedAfterPrintReason = "Order changed after the bill was printed";

// A printed bill would no longer match the changed order: it is voided, its
// items are billed again later, and the order runs again until then.
void reopenPrintedBill(kernel::Call& call, store::Transaction& tx, json& order) {
  // An order in another status passes through untouched, so patchOrder can call this without
  // looking at the status first.
  if (order.value("status", std::string()) != order_status::kBilled) return;
  // The guard comes before the void, while the order still carries its billed status and its
  // bills.
  guardPrintedBill(call, tx, order);
  billing::voidUnpaidBills(call, tx, order, kChangedAfterPrintReason);
  // The discount's limit is checked against the items now back on the order.
  refreshOrderFigures(call, tx, order);
}

// The version is read from the body up front and used twice: to check the loaded order, and again
// when it is committed. In between, a printed bill is taken back before the new fields go on, so
// charges are applied to an order whose items are unbilled again.
http::Response patchOrder(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  const long long version = body.version();
  return changeOpenOrder(call, [&](store::Transaction& tx, json& order) {
    // Must stay the first step: the next one may void bills, which a request based on an older
    // order must not do.
    requireVersion(order, version);
    reopenPrintedBill(call, tx, order);
    applyGuestFields(tx, callOutletId(call), order, body);
    applyChargeFields(call, tx, order, body);
    commitOrder(call, tx, order, version);
  });
}

http::Response cancelOrder(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  const std::string reason = body.requiredText("reason", 200, "Give a reason for cancelling the order.");
  return changeOpenOrder(call, [&](store::Transaction& tx, json& order) {
    // Refused before an approval is asked for, so a manager does not approve a cancellation that
    // cannot go through.
    if (hasLiveBill(order)) throw http::validationFailed("This order has a bill. Void the bill first, then cancel the order.");
    // An order that the kitchen has not seen is cancelled without approval.
    if (hasSentItems(order)) {
      auth::requireApproval(call, tx, "CAN_CANCEL_KOT", "CANCEL_ORDER", order.at("id").get<std::string>());
    }
    std::vector<json> sent;  // what the kitchen must stop, as the slip lists it
    for (auto& item : order["items"]) {
      // Lines cancelled earlier keep their own reason and are not listed on a slip a second time.
      if (item.value("status", std::string()) != "ACTIVE") continue;
      item["status"] = "CANCELLED";
      item["cancelReason"] = reason;
      // The copy is taken after the status and reason are set, so the slip's lines carry both.
      if (wasSent(item)) sent.push_back(item);
    }
    // Closes the tickets already on the order. The slip added next has the kind CANCELLATION,
    // which settleKots skips, so the slip keeps its own status.
    settleKots(call, order, "CANCELLED");
    std::vector<std::string> slips;
    if (!sent.empty()) slips.push_back(cancellationSlip(call, tx, order, sent));
    order["status"] = order_status::kCancelled;
    order["cancelReason"] = reason;
    commitOrder(call, tx, order, std::nullopt, slips);
  });
}

// Settles the tickets whatever the order's status, then moves the status on from the three kitchen
// stages. A billed order, for example, has its tickets marked SERVED but stays billed.
http::Response markOrderServed(kernel::Call& call) {
  return changeOpenOrder(call, [&](store::Transaction& tx, json& order) {
    settleKots(call, order, "SERVED");
    const std::string status = order.value("status", std::string());
    if (status == order_status::kKotFired || status == order_status::kPreparing || status == order_status::kReady) {
      order["status"] = order_status::kServed;
    }
    commitOrder(call, tx, order, std::nullopt);
  });
}

}  // namespace

void addHeaderRoutes(kernel::Router& router) {
  router.add(Method::Patch, "/orders/{orderId}", Access::Staff, patchOrder);
  router.add(Method::Post, "/orders/{orderId}/cancel", Access::Staff, cancelOrder);
  router.add(Method::Post, "/orders/{orderId}/served", Access::Staff, markOrderServed);
}

}  // namespace pantrova::cloud::orders
