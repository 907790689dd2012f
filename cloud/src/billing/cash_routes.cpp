// The cashier's shift, the cash drawer without a sale, and dues accounts.
#include "auth/guard.h"
#include "billing/credit_accounts.h"
#include "billing/routes.h"
#include "billing/shift_store.h"
#include "http/api_error.h"
#include "kernel/request_body.h"
#include "printing/print_jobs.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;

http::Response currentShift(kernel::Call& call) {
  // Stays null when no shift is open, so the answer is then {"shift": null} and not an error.
  json shift = nullptr;
  call.services.db.read([&](store::Transaction& tx) {
    if (auto open = openShiftOf(tx, call.outletId, call.staff ? call.staff->userId : "")) shift = *open;
  });
  return http::Response::json({{"shift", shift}});
}

http::Response openShiftCall(kernel::Call& call) {
  auth::requirePermission(call, "CAN_MANAGE_SHIFT");
  // The float is passed on as raw JSON, with 0 as the fallback; this handler does not check its
  // type or range.
  const json openingFloat = kernel::RequestBody(call.request.body).rawOr("openingFloat", json(0));
  json shift;
  // The response is built from the copy in `shift` once the write has finished, with 201 for a new
  // shift.
  call.services.db.write([&](store::Transaction& tx) { shift = openShift(call, tx, openingFloat); });
  return http::Response::json(shift, 201);
}

http::Response openDrawer(kernel::Call& call) {
  call.services.db.write([&](store::Transaction& tx) {
    // Approval comes before the pulse in the same transaction: when it throws, no pulse is queued.
    auth::requireApproval(call, tx, "CAN_OPEN_CASH_DRAWER", "OPEN_DRAWER", std::nullopt);
    printing::queueDrawerPulse(call, tx);
  });
  return http::Response::noContent();
}

http::Response creditAccounts(kernel::Call& call) {
  // Only the exact text "true" lists every account; a missing or different value gives the active
  // ones.
  const bool all = call.request.queryValue("all").value_or("false") == "true";
  json accounts;
  call.services.db.read([&](store::Transaction& tx) { accounts = listCreditAccounts(tx, call.outletId, all); });
  return http::Response::json(accounts);
}

}  // namespace

// The routes ask only for staff access. Opening a shift or the drawer needs more, which those
// handlers check themselves, so a new handler must bring its own check.
void addCashRoutes(kernel::Router& router) {
  router.add(http::Method::Get, "/shifts/current", kernel::Access::Staff, currentShift);
  router.add(http::Method::Post, "/shifts/open", kernel::Access::Staff, openShiftCall);
  router.add(http::Method::Post, "/cash-drawer/open", kernel::Access::Staff, openDrawer);
  router.add(http::Method::Get, "/credit-accounts", kernel::Access::Staff, creditAccounts);
}

}  // namespace pantrova::cloud::billing
