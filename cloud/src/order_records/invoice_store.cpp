/*
 * Keeps invoices as JSON records in one table, scoped by outlet, and draws their numbers from a
 * counter row per outlet. The load functions throw when nothing is found, so callers get a record
 * or an error. Everything runs in the caller's transaction, so a number drawn in a call that rolls
 * back is drawn again later.
 */
#include "order_records/invoice_store.h"

#include <cstdio>

#include "http/api_error.h"
#include "kernel/record_table.h"

namespace pantrova::cloud::billing {
namespace {

// Built on first use and shared by every function here, so they all work on the same table.
const kernel::RecordTable& invoices() {
  static const kernel::RecordTable table("billing_invoices");
  return table;
}

}  // namespace

// The index repeats the JSON expressions invoicesOfDay filters and sorts by; SQLite uses an
// expression index only when the query has the same expression, so change them together.
std::string invoiceTableSql() {
  return invoices().schemaSql() +
         "CREATE INDEX billing_invoices_day ON billing_invoices "
         "(outlet_id, json_extract(record, '$.businessDate'), json_extract(record, '$.createdAt'));"
         "CREATE TABLE billing_counters (outlet_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, "
         "PRIMARY KEY (outlet_id, name));";
}

nlohmann::json loadInvoice(store::Transaction& tx, const std::string& outletId, const std::string& invoiceId) {
  auto invoice = invoices().find(tx, outletId, invoiceId);
  if (!invoice) throw http::notFound("This bill no longer exists.");
  return *invoice;
}

nlohmann::json loadInvoiceByIdOrNumber(store::Transaction& tx, const std::string& outletId,
                                       const std::string& idOrNumber) {
  // The id is tried first; only when no id matches is the text compared with the printed numbers.
  if (auto invoice = invoices().find(tx, outletId, idOrNumber)) return *invoice;
  auto numbered = invoices().select(tx, outletId, "json_extract(record, '$.invoiceNumber') = ?", {idOrNumber}, "id", 1);
  if (numbered.empty()) throw http::notFound("No bill has the number or id " + idOrNumber + ".");
  return numbered.front();
}

void insertInvoice(store::Transaction& tx, const std::string& outletId, nlohmann::json& invoice) {
  invoices().insert(tx, outletId, invoice);
}

void saveInvoice(store::Transaction& tx, const std::string& outletId, nlohmann::json& invoice) {
  invoices().update(tx, outletId, invoice);
}

nlohmann::json invoicesOfDay(store::Transaction& tx, const std::string& outletId, const std::string& businessDate,
                             long long limit) {
  // Bills created at the same moment are ordered by rowid, the later insert first.
  return nlohmann::json(invoices().select(tx, outletId, "json_extract(record, '$.businessDate') = ?",
                                          {businessDate}, "json_extract(record, '$.createdAt') DESC, rowid DESC",
                                          limit));
}

std::string nextInvoiceNumber(store::Transaction& tx, const std::string& outletId) {
  // One statement creates the counter at 1 or raises it, and returns the result, so there is no
  // gap between reading and writing the value.
  auto& next = tx.prepare(
      "INSERT INTO billing_counters (outlet_id, name, value) VALUES (?, 'invoice', 1) "
      "ON CONFLICT (outlet_id, name) DO UPDATE SET value = value + 1 RETURNING value");
  next.bind(1, std::string_view(outletId));
  next.step();
  const std::int64_t number = next.integer(0);
  // Runs the statement to its end, so it is not left open after its single row.
  while (next.step()) {
  }
  char text[32];
  // Five digits are a minimum width: 12 gives "INV-00012" and 123456 gives "INV-123456".
  std::snprintf(text, sizeof text, "INV-%05lld", static_cast<long long>(number));
  return text;
}

}  // namespace pantrova::cloud::billing
