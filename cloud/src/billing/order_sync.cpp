/*
 * Keeps an order in step with its invoices. The order holds a copy of each invoice; syncing
 * replaces or adds that copy, settles the order once nothing is left to bill or pay, saves it and
 * then marks its table. Announcing the change is a separate call left to the caller.
 */
#include "billing/order_sync.h"

#include "app/time_text.h"
#include "floor/table_status.h"
#include "orders/order_bill.h"
#include "orders/order_store.h"
#include "printing/json_fields.h"

namespace pantrova::cloud::billing {

using nlohmann::json;
using printing::textField;
using printing::textOr;

// Matches by id, so syncing the same invoice again overwrites its copy instead of adding a second
// one. A missing or malformed list is replaced by an empty one first.
void putInvoiceOnOrder(json& order, const json& invoice) {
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

// Voided invoices are ignored and any other unsettled one blocks. One SETTLED and one VOIDED
// invoice pass if no item is unbilled.
bool isFullyBilledAndPaid(const json& order) {
  bool anyLive = false;
  for (const auto& invoice : order.value("invoices", json::array())) {
    const std::string status = textOr(invoice, "status");
    if (status == "VOIDED") continue;
    if (status != "SETTLED") return false;
    anyLive = true;
  }
  // Without anyLive, an order with no invoices, or only voided ones, could count as paid.
  return anyLive && !hasUnbilledItem(order);
}

json syncOrderWithInvoice(app::Call& call, store::Transaction& tx, const json& invoice) {
  json order = orders::loadOrder(tx, call.outletId, textOr(invoice, "orderId"));
  putInvoiceOnOrder(order, invoice);
  // Must follow putInvoiceOnOrder, so that the new invoice state counts. The result is kept
  // because the status it depends on is overwritten below.
  const bool settlesNow = orders::isOpenStatus(textOr(order, "status")) && isFullyBilledAndPaid(order);
  if (settlesNow) {
    order["status"] = "SETTLED";
    order["settledAt"] = app::isoTime(call.now);
  }
  orders::saveOrder(call, tx, order, std::nullopt);
  if (settlesNow) {
    // Orders without a tableId have no table to mark.
    if (auto table = textField(order, "tableId")) floor::setTableStatus(call, tx, *table, "DIRTY");
  }
  return order;
}

void announceInvoice(app::Call& call, const json& invoice) {
  call.emit("invoice.updated", {{"orderId", invoice.value("orderId", json())},
                                {"invoiceId", invoice.value("id", json())},
                                {"status", invoice.value("status", json())},
                                {"version", invoice.value("version", json())}});
}

}  // namespace pantrova::cloud::billing
