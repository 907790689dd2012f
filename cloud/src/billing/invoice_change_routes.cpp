// Changing a printed bill: void it (its items return to the order), print a
// duplicate, or correct a wrongly recorded payment mode. Each needs the
// permission or a manager's approval token.
#include "auth/guard.h"
#include "billing/routes.h"
#include "billing/shift_store.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_statuses.h"
#include "kernel/request_body.h"
#include "kernel/time_text.h"
#include "order_records/bill_void.h"
#include "order_records/invoice_store.h"
#include "order_records/order_store.h"
#include "order_records/order_sync.h"
#include "order_records/outlet_facts.h"
#include "pantrova/text/utf8.h"
#include "printing/print_jobs.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textField;
using kernel::textOr;

constexpr std::size_t kMaxReasonLength = 200;
constexpr std::size_t kMinModeReasonLength = 3;

kernel::RequestBody bodyOf(const kernel::Call& call) { return kernel::RequestBody(call.request.body); }

// The minimum is counted in characters, not bytes, after trimming. A reason that is too long is
// cut to 200 characters and not refused. The message serves both as the error and as the note on
// the field.
std::string reasonOf(const kernel::Call& call, std::size_t minLength, const char* message) {
  const std::string reason = bodyOf(call).trimmedText("reason");
  if (text::countCharacters(reason) < minLength) throw http::validationFailed(message, {{"reason", message}});
  return std::string(text::firstCharacters(reason, kMaxReasonLength));
}

http::Response voidBill(kernel::Call& call) {
  const std::string reason = reasonOf(call, 1, "Give a reason for voiding the bill.");
  json invoice;
  call.services.db.write([&](store::Transaction& tx) {
    invoice = loadInvoice(tx, call.outletId, call.request.params.at("invoiceId"));
    bodyOf(call).checkVersionOf(invoice);
    // Version and state are checked before approval, so staff are not asked to approve a void that
    // cannot happen.
    requireVoidable(invoice);
    auth::requireApproval(call, tx, "CAN_VOID_BILL", "VOID_BILL", invoice.at("id").get<std::string>());
    // voidBillOfOrder is given both the invoice and its order; the order is then saved once, in
    // the same transaction.
    json order = orders::loadOrder(tx, call.outletId, textOr(invoice, "orderId"));
    voidBillOfOrder(call, tx, invoice, order, reason);
    orders::saveOrder(call, tx, order, std::nullopt);
  });
  return http::Response::json(invoice);
}

http::Response reprintBill(kernel::Call& call) {
  json invoice;
  call.services.db.write([&](store::Transaction& tx) {
    invoice = loadInvoice(tx, call.outletId, call.request.params.at("invoiceId"));
    if (textOr(invoice, "status") == invoice_status::kVoided) throw http::validationFailed("A voided bill cannot be printed again.");
    auth::requireApproval(call, tx, "CAN_REPRINT_BILL", "REPRINT_BILL", invoice.at("id").get<std::string>());
    // A missing count is read as 0. A bill printed when it was made starts at 1, so its first
    // reprint makes it 2.
    invoice["printedCount"] = invoice.value("printedCount", 0) + 1;
    saveInvoice(tx, call.outletId, invoice);
    // The sync returns the order, and the print job below needs it. It runs after the invoice is
    // saved with its new count.
    const json order = syncOrderWithInvoice(call, tx, invoice);
    // The last argument is true here and false for the first print in generateBill.
    printing::queueBillJobs(call, tx, order, invoice, true);
    announceInvoice(call, invoice);
  });
  return http::Response::json(invoice);
}

// Used for both the old and the new mode, so a payment can neither leave nor enter any mode
// outside these three.
bool isCorrectableMode(const std::string& mode) {
  return mode == "CASH" || mode == "CARD_EDC" || mode == "UPI_STATIC";
}

// Gives a reference into the invoice, so the caller's edits land in the record that is saved. It
// stays valid only while the payments array is not resized or replaced. A payment whose status is
// not SUCCESS is treated as not found.
json& paymentOf(json& invoice, const std::string& paymentId) {
  for (auto& p : invoice["payments"]) {
    if (textField(p, "id") == paymentId && textOr(p, "status") == "SUCCESS") return p;
  }
  throw http::notFound("This payment is not on the bill any more.");
}

// The bill's business date must be the current one. A payment with a shift id also needs that
// shift to exist and be open; without a shift id only the day is checked.
void checkDayAndShiftOpen(kernel::Call& call, store::Transaction& tx, const json& invoice, const json& payment) {
  if (textOr(invoice, "businessDate") != orders::businessDate(call, tx)) {
    throw http::validationFailed("The day of this bill is closed, so its payment mode cannot be changed.");
  }
  if (auto shiftId = textField(payment, "shiftId")) {
    const auto shift = findShift(tx, call.outletId, *shiftId);
    if (!shift || textOr(*shift, "status") != "OPEN") {
      throw http::validationFailed("The shift of this payment is closed, so its mode cannot be changed.");
    }
  }
}

// Checks mode and reason before the transaction, then bill, payment, day and shift inside it, and
// asks for approval last. Only after all of these is the payment changed, so any refusal leaves
// the stored bill as it was.
http::Response correctPaymentMode(kernel::Call& call) {
  const std::string mode = bodyOf(call).textOr("mode");
  if (!isCorrectableMode(mode)) throw http::validationFailed("Choose cash, card or UPI.", {{"mode", "CASH, CARD_EDC or UPI_STATIC"}});
  const std::string reason = reasonOf(call, kMinModeReasonLength, "Say why the mode is wrong (at least 3 letters).");
  const std::string reference = bodyOf(call).trimmedText("referenceNo");
  json invoice;
  call.services.db.write([&](store::Transaction& tx) {
    invoice = loadInvoice(tx, call.outletId, call.request.params.at("invoiceId"));
    bodyOf(call).checkVersionOf(invoice);
    if (textOr(invoice, "status") == invoice_status::kVoided) throw http::validationFailed("This bill was voided.");
    json& payment = paymentOf(invoice, call.request.params.at("paymentId"));
    // A copy, since the payment's mode is overwritten below while the history entry still needs
    // the old one.
    const std::string from = textOr(payment, "mode");
    if (!isCorrectableMode(from)) throw http::validationFailed("Only cash, card and UPI payments can change mode.");
    if (from == mode) throw http::validationFailed("The payment already has this mode.");
    checkDayAndShiftOpen(call, tx, invoice, payment);
    auth::requireApproval(call, tx, "CAN_EDIT_PRINTED_BILL", "EDIT_PRINTED_BILL", invoice.at("id").get<std::string>());
    // Each correction is appended, so a payment moved from cash to card and back keeps both
    // entries.
    if (!payment.contains("modeChanges")) payment["modeChanges"] = json::array();
    payment["modeChanges"].push_back({{"from", from}, {"to", mode}, {"reason", reason},
                                      {"at", kernel::isoTime(call.now)},
                                      {"byName", call.staff ? json(call.staff->name) : json(nullptr)}});
    payment["mode"] = mode;
    const std::string kept(text::firstCharacters(reference, 60));
    // Cash carries no reference, so one sent along is dropped. For card and UPI a blank reference
    // becomes null, which also clears the number of the earlier mode.
    payment["referenceNo"] = mode == "CASH" || kept.empty() ? json(nullptr) : json(kept);
    // Cash counts as tendered exactly, with no change to give. The other modes have no tendered
    // sum, so an old one is removed.
    if (mode == "CASH") payment["tendered"] = payment.at("amount");
    else payment.erase("tendered");
    // The invoice is saved first, then its order is brought in line, and the change is announced
    // last.
    saveInvoice(tx, call.outletId, invoice);
    syncOrderWithInvoice(call, tx, invoice);
    announceInvoice(call, invoice);
  });
  return http::Response::json(invoice);
}

}  // namespace

// Staff access is only the entry condition; each handler asks for its own permission or approval.
void addInvoiceChangeRoutes(kernel::Router& router) {
  router.add(http::Method::Post, "/invoices/{invoiceId}/void", kernel::Access::Staff, voidBill);
  router.add(http::Method::Post, "/invoices/{invoiceId}/reprint", kernel::Access::Staff, reprintBill);
  router.add(http::Method::Post, "/invoices/{invoiceId}/payments/{paymentId}/mode", kernel::Access::Staff,
             correctPaymentMode);
}

}  // namespace pantrova::cloud::billing
