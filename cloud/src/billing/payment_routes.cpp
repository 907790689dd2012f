// Taking payment on a bill: settle (everything at once), one payment (saved
// before a UPI QR for the rest), and the wallet OTP.
#include "auth/guard.h"
#include "billing/billing_routes.h"
#include "orders/rupees.h"
#include "billing/invoice_store.h"
#include "billing/order_sync.h"
#include "billing/tenders.h"
#include "crm/wallet_otp.h"
#include "http/api_error.h"
#include "printing/json_fields.h"
#include "printing/print_jobs.h"
#include "printing/record_table.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using printing::textOr;

const json& bodyOf(const app::Call& call) { return printing::objectOrEmpty(call.request.body); }

bool takesCash(const std::vector<TakenPayment>& payments) {
  for (const auto& p : payments) {
    if (p.mode == "CASH") return true;
  }
  return false;
}

// Takes the payments in one transaction; returns the change due.
engine::Paise receive(app::Call& call, json& invoice, const std::vector<TakenPayment>& payments, bool settling,
                      bool openDrawer) {
  engine::Paise change;
  call.services.db.write([&](store::Transaction& tx) {
    invoice = loadInvoice(tx, call.outletId, call.request.params.at("invoiceId"));
    printing::checkVersion(bodyOf(call), invoice);
    change = takePayments(call, tx, invoice, payments, settling);
    saveInvoice(tx, call.outletId, invoice);
    syncOrderWithInvoice(call, tx, invoice);
    if (openDrawer && takesCash(payments)) printing::queueDrawerPulse(call, tx);
    call.emit("payment.received", {{"orderId", invoice.at("orderId")},
                                   {"invoiceId", invoice.at("id")},
                                   {"status", invoice.at("status")},
                                   {"balanceDue", invoice.at("balanceDue")}});
    announceInvoice(call, invoice);
  });
  return change;
}

http::Response settle(app::Call& call) {
  auth::requirePermission(call, "CAN_SETTLE_BILL");
  const json& body = bodyOf(call);
  const json wire = body.value("payments", json::array());
  if (!wire.is_array()) throw http::validationFailed("Send the payments as a list.");
  const auto payments =
      checkedPayments(call, wire.get<std::vector<json>>(), call.request.params.at("invoiceId"));
  json invoice;
  const engine::Paise change = receive(call, invoice, payments, true, body.value("openDrawer", json(true)) == json(true));
  return http::Response::json({{"invoice", invoice}, {"changeDue", rupeesOf(change)}});
}

http::Response addPayment(app::Call& call) {
  auth::requirePermission(call, "CAN_SETTLE_BILL");
  const auto payments = checkedPayments(call, {bodyOf(call)}, call.request.params.at("invoiceId"));
  json invoice;
  receive(call, invoice, payments, false, false);
  return http::Response::json(invoice);
}

http::Response walletOtp(app::Call& call) {
  auth::requirePermission(call, "CAN_SETTLE_BILL");
  const std::string customerId = printing::trimmedText(bodyOf(call).value("customerId", json()));
  if (customerId.empty()) throw http::validationFailed("Find the customer first.", {{"customerId", "Required"}});
  json answer;
  call.services.db.write([&](store::Transaction& tx) {
    const json invoice = loadInvoice(tx, call.outletId, call.request.params.at("invoiceId"));
    if (textOr(invoice, "status") != "OPEN") throw http::validationFailed("This bill takes no more payments.");
    answer = crm::sendWalletOtp(call, tx, invoice.at("id").get<std::string>(), customerId);
  });
  return http::Response::json(answer);
}

}  // namespace

void addPaymentRoutes(http::Router& router) {
  router.add(http::Method::Post, "/invoices/{invoiceId}/settle", http::Access::Staff, settle);
  router.add(http::Method::Post, "/invoices/{invoiceId}/payments", http::Access::Staff, addPayment);
  router.add(http::Method::Post, "/invoices/{invoiceId}/wallet-otp", http::Access::Staff, walletOtp);
}

}  // namespace pantrova::cloud::billing
