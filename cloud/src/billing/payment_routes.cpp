// Taking payment on a bill: settle (everything at once), one payment (saved
// before a UPI QR for the rest), and the wallet OTP.
#include "auth/guard.h"
#include "billing/routes.h"
#include "billing/tenders.h"
#include "crm/wallet_otp.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_statuses.h"
#include "kernel/request_body.h"
#include "order_records/invoice_store.h"
#include "order_records/rupees.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textOr;

kernel::RequestBody bodyOf(const kernel::Call& call) { return kernel::RequestBody(call.request.body); }

// Takes the payments in one transaction; returns the change due.
engine::Paise receive(kernel::Call& call, json& invoice, const std::vector<TakenPayment>& payments, bool settling,
                      bool openDrawer) {
  // Fills the caller's invoice as well as returning the change. The bill is loaded inside the
  // write transaction, so the version check and the payments act on the same state.
  engine::Paise change;
  call.services.db.write([&](store::Transaction& tx) {
    invoice = loadInvoice(tx, call.outletId, call.request.params.at("invoiceId"));
    // Compares the request with the bill just loaded, and has to come before any payment is taken.
    bodyOf(call).checkVersionOf(invoice);
    change = receivePayments(call, tx, invoice, payments, {settling, openDrawer});
  });
  return change;
}

// Permission, list shape and each payment are checked before the write transaction opens. The
// answer carries the updated bill and the change due.
http::Response settle(kernel::Call& call) {
  auth::requirePermission(call, "CAN_SETTLE_BILL");
  const kernel::RequestBody body = bodyOf(call);
  const json wire = body.rawOr("payments", json::array());
  // Checked first because converting anything but an array to a vector below would throw a JSON
  // type error instead of this message.
  if (!wire.is_array()) throw http::validationFailed("Send the payments as a list.");
  const auto payments =
      checkedPayments(call, wire.get<std::vector<json>>(), call.request.params.at("invoiceId"));
  json invoice;
  // The drawer opens unless the request says otherwise.
  const engine::Paise change = receive(call, invoice, payments, true, body.flag("openDrawer", true));
  return http::Response::json({{"invoice", invoice}, {"changeDue", rupeesOf(change)}});
}

// The request body itself is the one payment, so it is wrapped in a list to pass the same checks
// as settling. Settling is off, which lets a part payment through, and the drawer flag is off. The
// change is dropped and only the bill is returned.
http::Response addPayment(kernel::Call& call) {
  auth::requirePermission(call, "CAN_SETTLE_BILL");
  const auto payments = checkedPayments(call, {call.request.body}, call.request.params.at("invoiceId"));
  json invoice;
  receive(call, invoice, payments, false, false);
  return http::Response::json(invoice);
}

http::Response walletOtp(kernel::Call& call) {
  auth::requirePermission(call, "CAN_SETTLE_BILL");
  // Trimmed, so an id made of spaces is refused like a missing one.
  const std::string customerId = bodyOf(call).trimmedText("customerId");
  if (customerId.empty()) throw http::validationFailed("Find the customer first.", {{"customerId", "Required"}});
  json answer;
  call.services.db.write([&](store::Transaction& tx) {
    const json invoice = loadInvoice(tx, call.outletId, call.request.params.at("invoiceId"));
    // Checked in the same transaction and before sending, so a bill that is no longer open
    // triggers no OTP.
    if (textOr(invoice, "status") != invoice_status::kOpen) throw http::validationFailed("This bill takes no more payments.");
    answer = crm::sendWalletOtp(call, tx, invoice.at("id").get<std::string>(), customerId);
  });
  return http::Response::json(answer);
}

}  // namespace

// Each handler also checks CAN_SETTLE_BILL itself, beyond the staff access asked for here.
void addPaymentRoutes(kernel::Router& router) {
  router.add(http::Method::Post, "/invoices/{invoiceId}/settle", kernel::Access::Staff, settle);
  router.add(http::Method::Post, "/invoices/{invoiceId}/payments", kernel::Access::Staff, addPayment);
  router.add(http::Method::Post, "/invoices/{invoiceId}/wallet-otp", kernel::Access::Staff, walletOtp);
}

}  // namespace pantrova::cloud::billing
