/*
 * Voids bills inside the caller's transaction: the invoice is marked voided and saved, its items
 * are freed on the order, and the change is announced. The order is changed only in memory, so the
 * caller must save it afterwards. voidBillOfOrder checks nothing itself: a single void relies on
 * requireVoidable having passed, while voidUnpaidBills makes its own payment check.
 */
#include "order_records/bill_void.h"

#include <vector>

#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_statuses.h"
#include "kernel/time_text.h"
#include "order_records/invoice_store.h"
#include "order_records/order_sync.h"
#include "order_records/table_status.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textField;
using kernel::textOr;

// Only a payment with status SUCCESS counts; other attempts, or no payments field at all, leave
// the bill voidable.
bool hasPayments(const json& invoice) {
  for (const auto& p : invoice.value("payments", json::array())) {
    if (textOr(p, "status") == "SUCCESS") return true;
  }
  return false;
}

void returnItemsToOrder(kernel::Call& call, store::Transaction& tx, const json& invoice, json& order) {
  for (auto& item : order["items"]) {
    // Items on the order's other bills keep their invoice and the discounts locked with it.
    if (textField(item, "invoiceId") != textField(invoice, "id")) continue;
    item["invoiceId"] = nullptr;
    item.erase("offerDiscounts");
    item.erase("manualDiscount");
  }
  putInvoiceOnOrder(order, invoice);
  // When an earlier void has already moved the order off kBilled, a later one leaves the order's
  // and the table's status alone.
  if (textOr(order, "status") != order_status::kBilled) return;
  order["status"] = order.value("statusBeforeBill", json(order_status::kServed));
  // A table that no longer shows BILLED has moved on, and its status is not overwritten.
  if (auto table = textField(order, "tableId"); table && floor::tableStatus(tx, call.outletId, *table) == "BILLED") {
    floor::setTableStatus(call, tx, *table, "RUNNING");
  }
}

bool awaitsPayment(const json& invoice) {
  const std::string status = textOr(invoice, "status");
  return status != invoice_status::kVoided && status != invoice_status::kSettled;
}

}  // namespace

void requireVoidable(const json& invoice) {
  if (textOr(invoice, "status") == invoice_status::kVoided) throw http::validationFailed("This bill is already voided.");
  if (hasPayments(invoice)) throw http::validationFailed("This bill already has payments, so it cannot be voided.");
}

void voidBillOfOrder(kernel::Call& call, store::Transaction& tx, json& invoice, json& order, const std::string& reason) {
  invoice.update({{"status", invoice_status::kVoided}, {"voidReason", reason}, {"balanceDue", 0},
                  {"voidedAt", kernel::isoTime(call.now)},
                  {"voidedByName", call.staff ? json(call.staff->name) : json(nullptr)}});
  // Saving comes first: a stale version throws before the order is touched, and the order's copy
  // and the event get the bumped version.
  saveInvoice(tx, call.outletId, invoice);
  returnItemsToOrder(call, tx, invoice, order);
  announceInvoice(call, invoice);
}

void voidUnpaidBills(kernel::Call& call, store::Transaction& tx, json& order, const std::string& reason) {
  // Two passes, so that a paid bill found last still throws before the first one is voided.
  std::vector<json> unpaid;
  for (const auto& copy : order.value("invoices", json::array())) {
    if (!awaitsPayment(copy)) continue;
    // The order's copy only selects the bill; payments and version come from the stored invoice.
    json invoice = loadInvoice(tx, call.outletId, textOr(copy, "id"));
    if (hasPayments(invoice)) {
      throw http::validationFailed("Bill " + textOr(invoice, "invoiceNumber") +
                                   " already has payments, so the order cannot be changed. Settle the bill first.");
    }
    unpaid.push_back(std::move(invoice));
  }
  for (auto& invoice : unpaid) voidBillOfOrder(call, tx, invoice, order, reason);
}

}  // namespace pantrova::cloud::billing
