/*
 * Keeps an outlet's printers as JSON records and guards the rules that span several of them: a
 * failover must exist, an id is used once, and a newly created default bill printer replaces the
 * earlier one. createPrinter applies these rules; seeded printers are inserted without them, and
 * print results touch just the online flag.
 */
#include "printing/printer_store.h"

#include "http/api_error.h"
#include "kernel/record_table.h"
#include "printing/printer_fields.h"

namespace pantrova::cloud::printing {
namespace {

const kernel::RecordTable& printers() {
  static const kernel::RecordTable table("printing_printers");
  return table;
}

void dropDefaultBillOfOthers(store::Transaction& tx, const std::string& outletId) {
  // SQLite's json_extract returns a JSON true as the number 1, hence the comparison.
  for (auto& other : printers().select(tx, outletId, "json_extract(record, '$.isDefaultBill') = 1", {})) {
    other["isDefaultBill"] = false;
    printers().update(tx, outletId, other);
  }
}

}  // namespace

std::string printerTableSql() { return printers().schemaSql(); }

nlohmann::json listPrinters(store::Transaction& tx, const std::string& outletId) {
  // Starts as an array so that an outlet without printers gives [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (auto& printer : printers().select(tx, outletId, "", {})) list.push_back(std::move(printer));
  return list;
}

std::optional<nlohmann::json> findPrinter(store::Transaction& tx, const std::string& outletId,
                                          const std::string& printerId) {
  return printers().find(tx, outletId, printerId);
}

void seedPrinter(store::Transaction& tx, const std::string& outletId, nlohmann::json printer) {
  printers().insert(tx, outletId, printer);
}

void recordPrinterResult(store::Transaction& tx, const std::string& outletId, const std::string& printerId,
                         bool printed) {
  auto printer = findPrinter(tx, outletId, printerId);
  // Writes only on a change. A record without isOnline counts as online, so a success leaves it
  // alone and a failure stores false.
  if (!printer || printer->value("isOnline", true) == printed) return;
  (*printer)["isOnline"] = printed;
  printers().update(tx, outletId, *printer);
}

nlohmann::json createPrinter(store::Transaction& tx, const std::string& outletId, nlohmann::json printer) {
  const std::string failover = printer.value("failoverPrinterId", nlohmann::json()).is_string()
                                   ? printer["failoverPrinterId"].get<std::string>()
                                   : "";
  // The new printer is not stored yet, so naming its own fresh id as failover fails here too. A
  // null or absent failover skips the check.
  if (!failover.empty() && !findPrinter(tx, outletId, failover)) {
    throw http::validationFailed("Some printer details need a look.",
                                 {{"failoverPrinterId", "The failover printer does not exist."}});
  }
  if (printers().find(tx, outletId, printer.at("id").get<std::string>())) {
    throw http::validationFailed("A printer with this id already exists.");
  }
  // Must run before the insert: afterwards the search would find the new printer as well and clear
  // its flag.
  if (printer.value("isDefaultBill", false)) dropDefaultBillOfOthers(tx, outletId);
  printers().insert(tx, outletId, printer);
  return printer;
}

}  // namespace pantrova::cloud::printing
