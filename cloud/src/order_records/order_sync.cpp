/*
 * Carries a changed invoice over to its order and settles the order once its bills are paid. The
 * path is load, replace the invoice copy, test for full payment, save, then mark the table. The
 * copy must be in place before the test and the save, because both the test and the order's
 * refreshed grand total read the copies on the order and not the invoices themselves.
 */
#include "order_records/order_sync.h"

#include "kernel/record_fields.h"
#include "kernel/record_statuses.h"
#include "kernel/time_text.h"
#include "order_records/order_bill.h"
#include "order_records/order_store.h"
#include "order_records/table_status.h"

namespace pantrova::cloud::billing {

using nlohmann::json;
using kernel::textField;
using kernel::textOr;

void putInvoiceOnOrder(json& order, const json& invoice) {
  // A missing or non-array value is replaced by an empty list, so the loop and push_back below can
  // rely on an array.
  if (!order.contains("invoices") || !order["invoices"].is_array()) order["invoices"] = json::array();
  for (auto& copy : order["invoices"]) {
    if (textField(copy, "id") == textField(invoice, "id")) {
      copy = invoice;
      return;
    }
  }
  order["invoices"].push_back(invoice);
}

bool hasUnbilledItem(const json& order) {
  for (const auto& item : orders::orderRecordOf(order).items) {
    if (item.unbilled()) return true;
  }
  return false;
}

// One SETTLED and one VOIDED bill with nothing unbilled gives true. Voided bills alone give false,
// as do no bills at all: `anyLive` keeps an order nobody has paid for from being settled.
bool isFullyBilledAndPaid(const json& order) {
  bool anyLive = false;
  for (const auto& invoice : order.value("invoices", json::array())) {
    const std::string status = textOr(invoice, "status");
    if (status == invoice_status::kVoided) continue;
    if (status != invoice_status::kSettled) return false;
    anyLive = true;
  }
  return anyLive && !hasUnbilledItem(order);
}

json syncOrderWithInvoice(kernel::Call& call, store::Transaction& tx, const json& invoice) {
  json order = orders::loadOrder(tx, call.outletId, textOr(invoice, "orderId"));
  putInvoiceOnOrder(order, invoice);
  // Worked out before the status changes and kept, because the table step after the save needs it
  // too. An order that is no longer open is not settled twice, so its `settledAt` stays.
  const bool settlesNow = isOpenOrderStatus(textOr(order, "status")) && isFullyBilledAndPaid(order);
  if (settlesNow) {
    order["status"] = order_status::kSettled;
    order["settledAt"] = kernel::isoTime(call.now);
  }
  // No expected version is needed, as the order was loaded in this transaction. saveOrder still
  // compares the document's own version.
  orders::saveOrder(call, tx, order, std::nullopt);
  if (settlesNow) {
    // Done after the save, so the published table record no longer finds this order open and shows
    // no live order.
    if (auto table = textField(order, "tableId")) floor::setTableStatus(call, tx, *table, "DIRTY");
  }
  return order;
}

// Not called by syncOrderWithInvoice, so callers send it themselves. Fields the invoice lacks go
// out as null.
void announceInvoice(kernel::Call& call, const json& invoice) {
  call.emit("invoice.updated", {{"orderId", invoice.value("orderId", json())},
                                {"invoiceId", invoice.value("id", json())},
                                {"status", invoice.value("status", json())},
                                {"version", invoice.value("version", json())}});
}

}  // namespace pantrova::cloud::billing
