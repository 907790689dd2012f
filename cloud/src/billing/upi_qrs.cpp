/*
 * Makes a QR for what a bill still owes and later turns a reported payment of it into an ordinary
 * payment. makeUpiQr stores each QR as a record with status WAITING, and that record links the two
 * calls: reportUpiPayment takes its amount from there, passes it to receivePayments and marks the
 * record PAID. Showing a new QR sets the waiting one to REPLACED.
 */
#include "billing/upi_qrs.h"

#include "auth/secrets.h"
#include "billing/tenders.h"
#include "http/api_error.h"
#include "kernel/outlet_catalog.h"
#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/record_statuses.h"
#include "kernel/record_table.h"
#include "kernel/time_text.h"
#include "order_records/invoice_store.h"
#include "printing/bill_document.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textOr;

constexpr std::size_t kUtrDigits = 12;

const kernel::RecordTable& qrs() {
  static const kernel::RecordTable table("billing_upi_qrs");
  return table;
}

// Ids are sorted downwards and one row is taken, so the QR with the highest id wins should several
// be waiting.
std::optional<json> waitingQrOf(store::Transaction& tx, const std::string& outletId, const std::string& invoiceId) {
  auto found = qrs().select(tx, outletId,
                            "json_extract(record, '$.invoiceId') = ? AND json_extract(record, '$.status') = 'WAITING'",
                            {invoiceId}, "id DESC", 1);
  if (found.empty()) return std::nullopt;
  return found.front();
}

// Stricter than the check in takePayments: every status but open is refused, a missing one too.
void checkOpen(const json& invoice) {
  if (textOr(invoice, "status") != invoice_status::kOpen) throw http::validationFailed("This bill takes no more payments.");
}

}  // namespace

std::string upiQrTableSql() { return qrs().schemaSql(); }

json makeUpiQr(kernel::Call& call, store::Transaction& tx, const json& invoice) {
  checkOpen(invoice);
  const json settings = call.services.catalog.settings(tx, call.outletId);
  if (textOr(settings, "upiVpa").empty()) {
    throw http::validationFailed("The restaurant’s UPI ID is not saved yet, so no QR can be shown.");
  }
  const json outlet = call.services.catalog.outlet(tx, call.outletId)->bootstrap.value("outlet", json::object());
  const std::string link = printing::upiPaymentLink(outlet, settings, invoice, call.services.zones);
  if (link.empty()) throw http::validationFailed("Nothing is left to pay on this bill.");
  const std::string provider = textOr(settings, "upiProvider", kStandInUpiProvider);
  const std::string invoiceId = textOr(invoice, "id");
  // Every refusal comes before this point, so a failed request leaves the earlier QR waiting.
  if (auto earlier = waitingQrOf(tx, call.outletId, invoiceId)) {
    (*earlier)["status"] = "REPLACED";
    qrs().update(tx, call.outletId, *earlier);
  }
  // The amount is fixed at the balance of this moment; later payments on the bill do not change
  // the record.
  json record = {{"id", kernel::newRecordId(call.now)}, {"invoiceId", invoiceId},
                 {"amount", invoice.at("balanceDue")},  {"qrString", link},
                 {"provider", provider},                {"status", "WAITING"},
                 {"createdAt", kernel::isoTime(call.now)}};
  qrs().insert(tx, call.outletId, record);
  return {{"invoiceId", invoiceId}, {"amount", record.at("amount")}, {"qrString", link},
          {"imageUrl", nullptr},    {"provider", provider}};
}

UpiPayment reportUpiPayment(kernel::Call& call, store::Transaction& tx, const std::string& invoiceId) {
  json invoice = loadInvoice(tx, call.outletId, invoiceId);
  checkOpen(invoice);
  auto qr = waitingQrOf(tx, call.outletId, invoiceId);
  if (!qr) throw http::validationFailed("No UPI QR is waiting on this bill. Show the QR on the counter first.");
  if (textOr(*qr, "provider") == kUpiIntent) {
    throw http::validationFailed("This bill’s QR is a plain UPI link, whose payment nobody reports. Confirm it on the counter.");
  }
  UpiPayment paid{json(), auth::randomCode("0123456789", kUtrDigits)};
  // The amount is the one stored with the QR, not the bill's present balance. The empty list of
  // modes accepts every mode, so the outlet's own list is not consulted.
  const TakenPayment payment =
      checkedPayment({{"mode", "UPI_DYNAMIC"}, {"amount", qr->at("amount")}, {"referenceNo", paid.utr}}, {});
  // Default options: the amount need not cover the balance and no drawer opens. The bill still
  // becomes settled if the amount completes it. The QR is marked PAID only afterwards, so a
  // refused payment leaves it waiting.
  receivePayments(call, tx, invoice, {payment}, {});
  (*qr)["status"] = "PAID";
  (*qr)["utr"] = paid.utr;
  (*qr)["paidAt"] = kernel::isoTime(call.now);
  qrs().update(tx, call.outletId, *qr);
  // receivePayments changed the invoice in place, so this hands back the new balance and status.
  paid.invoice = std::move(invoice);
  return paid;
}

}  // namespace pantrova::cloud::billing
