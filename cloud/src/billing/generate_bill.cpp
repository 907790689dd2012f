// POST /orders/{orderId}/bill: the order's unbilled items become one or more
// invoices, locked onto the items, printed on the bill printer.
#include <regex>

#include "billing/bill_split.h"
#include "billing/invoice_figures.h"
#include "billing/routes.h"
#include "http/api_error.h"
#include "kernel/outlet_catalog.h"
#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/record_statuses.h"
#include "kernel/request_body.h"
#include "kernel/time_text.h"
#include "order_records/invoice_store.h"
#include "order_records/order_store.h"
#include "order_records/order_sync.h"
#include "order_records/outlet_facts.h"
#include "order_records/table_status.h"
#include "printing/print_jobs.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textField;
using kernel::textOr;

// Gives null when no GSTIN was sent, which the invoice then stores. Letters are raised to capitals
// before the match, so lower case input is accepted; only length and character set are checked,
// not the inner structure.
json customerGstinOf(const kernel::RequestBody& body) {
  std::string gstin = body.trimmedText("customerGstin");
  if (gstin.empty()) return nullptr;
  for (auto& c : gstin) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::regex kGstin("^[0-9A-Z]{15}$");
  if (!std::regex_match(gstin, kGstin)) {
    throw http::validationFailed("A GSTIN has 15 letters and digits.", {{"customerGstin", "15 letters and digits"}});
  }
  return gstin;
}

json newInvoice(kernel::Call& call, store::Transaction& tx, const json& order, const SplitPlan& plan,
                const BillGroup& group, const BillFigures& figures, const json& customerGstin, const json& lines,
                const std::string& businessDate, bool print) {
  // The amounts form the base and update() lays the fields below over them, so a key present in
  // both takes the value from below. The balance due starts at the grand total because nothing has
  // been paid.
  json invoice = figures.amounts;
  invoice.update({{"id", kernel::newRecordId(call.now)},
                  {"orderId", order.at("id")},
                  {"invoiceNumber", nextInvoiceNumber(tx, call.outletId)},
                  {"status", invoice_status::kOpen},
                  {"splitMode", plan.mode},
                  {"splitGroupLabel", group.label},
                  {"balanceDue", figures.amounts.at("grandTotal")},
                  {"paidAmount", 0},
                  {"tipTotal", 0},
                  {"equalSplitParts", plan.equalParts ? json(*plan.equalParts) : json(nullptr)},
                  {"printedCount", print ? 1 : 0},
                  {"customerName", order.value("customerName", json())},
                  {"customerPhone", order.value("customerPhone", json())},
                  {"customerGstin", customerGstin},
                  {"businessDate", businessDate},
                  {"createdAt", kernel::isoTime(call.now)},
                  {"createdByName", call.staff ? json(call.staff->name) : json(nullptr)},
                  {"lines", lines},
                  {"payments", json::array()}});
  insertInvoice(tx, call.outletId, invoice);
  return invoice;
}

// The HSN/SAC code of each line's dish, for bills that print it.
json withHsnCodes(const kernel::OutletData& outlet, json lines) {
  for (auto& line : lines) {
    // A line whose dish is not found stays as it was, while a dish without a code sets null.
    // `lines` is a copy, so the figures are left unchanged.
    if (const json* dish = orders::findRecord(outlet, "items", textOr(line, "menuItemId"))) {
      line["hsnSacCode"] = dish->value("hsnSacCode", json());
    }
  }
  return lines;
}

// Ties each item of this bill to its invoice and writes the discounts the figures used onto the
// item. Items of other groups have no entry in lockedDiscounts and are passed over. That test must
// stay first: the figures are const, and reading a missing key of a const JSON object is undefined
// behaviour.
void lockItems(json& order, const json& invoice, const BillFigures& figures) {
  for (auto& item : order["items"]) {
    const std::string id = textOr(item, "id");
    if (!figures.lockedDiscounts.contains(id)) continue;
    item["invoiceId"] = invoice.at("id");
    item["offerDiscounts"] = figures.lockedDiscounts[id]["offerDiscounts"];
    item["manualDiscount"] = figures.lockedDiscounts[id]["manualDiscount"];
  }
}

void markBilled(kernel::Call& call, store::Transaction& tx, json& order) {
  // While any item is unbilled, as when BY_ITEMS names only some of them, the order and its table
  // keep their status.
  if (hasUnbilledItem(order)) return;
  // An order that is already billed keeps its earlier statusBeforeBill; writing it again would
  // replace the real former status with the billed one.
  if (textOr(order, "status") != order_status::kBilled) order["statusBeforeBill"] = order.value("status", json());
  order["status"] = order_status::kBilled;
  order["billedAt"] = kernel::isoTime(call.now);
  if (auto table = textField(order, "tableId")) floor::setTableStatus(call, tx, *table, "BILLED");
}

http::Response generateBill(kernel::Call& call) {
  const kernel::RequestBody body(call.request.body);
  // Read before the transaction starts, so a malformed GSTIN is refused without any database work.
  const json customerGstin = customerGstinOf(body);
  const bool print = body.flag("print", true);
  json order;
  call.services.db.write([&](store::Transaction& tx) {
    order = orders::loadOrder(tx, call.outletId, call.request.params.at("orderId"));
    if (!isOpenOrderStatus(textOr(order, "status"))) throw http::validationFailed("This order is already closed.");
    // The version is compared with the order just loaded in this transaction, before anything is
    // changed on it.
    body.checkVersionOf(order);
    const auto outlet = call.services.catalog.outlet(tx, call.outletId);
    const SplitPlan plan = planSplit(*outlet->model, order, body.rawOr("split", json::object()));
    // Figures for all groups are worked out before the loop, because lockItems changes the order
    // they are computed from. figures[i] belongs to plan.groups[i], and the loop relies on that
    // pairing.
    const auto figures =
        billFigures(*outlet->model, order, plan.groups, kernel::epochMillis(call.now), call.services.zones);
    const std::string businessDate = orders::businessDate(call, tx);
    std::vector<json> invoices;
    for (std::size_t i = 0; i < plan.groups.size(); ++i) {
      json invoice = newInvoice(call, tx, order, plan, plan.groups[i], figures[i], customerGstin,
                                withHsnCodes(*outlet, figures[i].lines), businessDate, print);
      lockItems(order, invoice, figures[i]);
      putInvoiceOnOrder(order, invoice);
      invoices.push_back(std::move(invoice));
    }
    // Must follow the loop: only then do the items carry their invoice ids, which decide whether
    // anything is left to bill.
    markBilled(call, tx, order);
    orders::saveOrder(call, tx, order, std::nullopt);
    // A second loop, so that each print job gets the saved order with all its invoices and final
    // status, not a half-billed one. The invoice is announced even when printing was not asked
    // for.
    for (const auto& invoice : invoices) {
      if (print) printing::queueBillJobs(call, tx, order, invoice, false);
      announceInvoice(call, invoice);
    }
  });
  return http::Response::json(order);
}

}  // namespace

void addBillRoutes(kernel::Router& router) {
  router.add(http::Method::Post, "/orders/{orderId}/bill", kernel::Access::Staff, generateBill);
}

}  // namespace pantrova::cloud::billing
