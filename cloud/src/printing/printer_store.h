#pragma once
// The outlet's printers (Printer records of the wire), kept in this family's
// table. GET /bootstrap takes its `printers` member from listPrinters.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::printing {

// Every printer of the outlet, by id.
nlohmann::json listPrinters(store::Transaction& tx, const std::string& outletId);
std::optional<nlohmann::json> findPrinter(store::Transaction& tx, const std::string& outletId,
                                          const std::string& printerId);

// Checks a new printer's fields (VALIDATION_FAILED with a message per field),
// fills the defaults and stores it. A new default bill printer takes that
// place from the others.
nlohmann::json createPrinter(store::Transaction& tx, const std::string& outletId, nlohmann::json printer);

// The printer's last known state (`isOnline`), as the latest print result
// reported it; an unknown or removed printer is left alone.
void recordPrinterResult(store::Transaction& tx, const std::string& outletId, const std::string& printerId,
                         bool printed);

// Stores a printer of the seed as it is.
void seedPrinter(store::Transaction& tx, const std::string& outletId, nlohmann::json printer);

// The migration of the printers' table.
std::string printerTableSql();

}  // namespace pantrova::cloud::printing
