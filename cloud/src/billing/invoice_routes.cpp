// Reading bills: one, the day's list, the receipt document, the UPI QR, and
// the e-bill sent on WhatsApp.
#include "auth/guard.h"
#include "billing/payment_rules.h"
#include "billing/routes.h"
#include "billing/upi_qrs.h"
#include "crm/customer_store.h"
#include "crm/message_outbox.h"
#include "http/api_error.h"
#include "kernel/outlet_catalog.h"
#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/record_statuses.h"
#include "kernel/request_body.h"
#include "kernel/time_text.h"
#include "order_records/invoice_store.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "order_records/rupee_text.h"
#include "order_records/rupees.h"
#include "printing/bill_document.h"
#include "printing/job_queue.h"
#include "printing/printer_routing.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textOr;

constexpr long long kDefaultListLimit = 200;
constexpr long long kMaxListLimit = 500;

// Works only for routes whose path has {invoiceId}, since at() throws for a missing key. The
// reference points into the call's request and lives as long as it does.
const std::string& invoiceIdOf(const kernel::Call& call) { return call.request.params.at("invoiceId"); }

// The invoice is declared outside the transaction so that the response is built after the read has
// ended. The other handlers here follow the same pattern.
http::Response getInvoice(kernel::Call& call) {
  json invoice;
  call.services.db.read([&](store::Transaction& tx) { invoice = loadInvoice(tx, call.outletId, invoiceIdOf(call)); });
  return http::Response::json(invoice);
}

// No limit in the query gives 200. A number outside the range, such as 0 or 501, skips the return,
// and text that is no number makes stoll throw; both end at the same validation error.
long long listLimit(const kernel::Call& call) {
  const auto text = call.request.queryValue("limit");
  if (!text) return kDefaultListLimit;
  try {
    const long long limit = std::stoll(*text);
    if (limit >= 1 && limit <= kMaxListLimit) return limit;
  } catch (const std::exception&) {
  }
  throw http::validationFailed("Ask for 1 to 500 bills at a time.", {{"limit", "1 to 500"}});
}

http::Response listInvoices(kernel::Call& call) {
  const long long limit = listLimit(call);
  json items;
  call.services.db.read([&](store::Transaction& tx) {
    // The fallback day is worked out from the transaction, so the date is resolved inside it, and
    // the list is read from the same state.
    const std::string date = call.request.queryValue("businessDate").value_or(orders::businessDate(call, tx));
    items = invoicesOfDay(tx, call.outletId, date, limit);
  });
  return http::Response::json({{"items", items}});
}

// Builds the receipt as JSON for the caller. Invoice, order, outlet and printer are read in one
// transaction so that the document does not mix states from before and after a change.
http::Response receipt(kernel::Call& call) {
  // Only the exact text "true" asks for a duplicate; "1" or "TRUE" counts as false.
  const bool duplicate = call.request.queryValue("duplicate").value_or("false") == "true";
  json document;
  call.services.db.read([&](store::Transaction& tx) {
    const json invoice = loadInvoice(tx, call.outletId, invoiceIdOf(call));
    // The order is found through the invoice's own orderId; the request names only the invoice.
    const json order = orders::loadOrder(tx, call.outletId, textOr(invoice, "orderId"));
    const auto outlet = printing::outletOf(call, tx);
    const auto printer = printing::billPrinter(outlet.printers, outlet.assignedPrinterId);
    const json data = printing::billPrintData(outlet.bootstrap(), outlet.settings, order, invoice,
                                              {duplicate, false}, call.services.zones);
    document = printing::billDocument(outlet.bootstrap(), data,
                                      printing::paperOf(outlet.bootstrap(), printer.value_or(nullptr)),
                                      call.services.zones);
  });
  return http::Response::json(document);
}

// The permission is checked before the transaction opens, so a refused call loads no bill. Reading
// the bill and making the QR share one write transaction.
http::Response upiQr(kernel::Call& call) {
  auth::requirePermission(call, "CAN_SETTLE_BILL");
  json answer;
  call.services.db.write([&](store::Transaction& tx) {
    answer = makeUpiQr(call, tx, loadInvoice(tx, call.outletId, invoiceIdOf(call)));
  });
  return http::Response::json(answer);
}

// Channel and phone number are checked before the transaction, so a bad request records no
// message. The text is then composed from the stored invoice and recorded in the same transaction
// that read it.
http::Response sendBill(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  // A request without a channel counts as WHATSAPP.
  if (body.textOr("channel", "WHATSAPP") != "WHATSAPP") throw http::validationFailed("E-bills go out on WhatsApp only.");
  // The normalised number, not the text as typed, goes into both the message and the answer.
  const auto to = crm::normalisedPhone(body.textOr("to"));
  if (!to) throw http::validationFailed("Enter a 10-digit Indian mobile number", {{"to", "10-digit mobile number"}});
  json answer;
  call.services.db.write([&](store::Transaction& tx) {
    const json invoice = loadInvoice(tx, call.outletId, invoiceIdOf(call));
    const json outlet = call.services.catalog.outlet(tx, call.outletId)->bootstrap.value("outlet", json::object());
    // The brand name is preferred, with the outlet name as the fallback. The stored total is in
    // rupees and goes back to paise first because rupeeText takes paise; a missing total counts as
    // 0.
    const std::string text = "Your bill " + textOr(invoice, "invoiceNumber") + " from " +
                             textOr(outlet, "brandName", textOr(outlet, "outletName")) + ": " +
                             rupeeText(paiseOf(invoice.value("grandTotal", json(0)))) + ". Thank you!";
    const json message = crm::recordMessage(tx, call.outletId, kernel::newRecordId(call.now), "WHATSAPP", *to, text,
                                            kernel::isoTime(call.now),
                                            {{"invoiceId", invoice.at("id")}, {"invoiceNumber", invoice.at("invoiceNumber")}});
    answer = {{"sent", true}, {"channel", "WHATSAPP"}, {"to", *to}, {"messageId", message.at("id")}};
  });
  return http::Response::json(answer);
}

}  // namespace

// Every route here asks for staff access. upiQr checks CAN_SETTLE_BILL on top of that in its
// handler, so moving a handler to another path keeps its check.
void addInvoiceRoutes(kernel::Router& router) {
  router.add(http::Method::Get, "/invoices", kernel::Access::Staff, listInvoices);
  router.add(http::Method::Get, "/invoices/{invoiceId}", kernel::Access::Staff, getInvoice);
  router.add(http::Method::Get, "/invoices/{invoiceId}/receipt", kernel::Access::Staff, receipt);
  router.add(http::Method::Post, "/invoices/{invoiceId}/upi-qr", kernel::Access::Staff, upiQr);
  router.add(http::Method::Post, "/invoices/{invoiceId}/send", kernel::Access::Staff, sendBill);
}

}  // namespace pantrova::cloud::billing
