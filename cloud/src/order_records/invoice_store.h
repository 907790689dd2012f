#pragma once
// Invoices (the wire's Invoice records with their lines and payments) in
// this family's table, and their numbers, running per outlet.
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::billing {

std::string invoiceTableSql();

// NOT_FOUND ("This bill no longer exists.") when missing or of another outlet.
nlohmann::json loadInvoice(store::Transaction& tx, const std::string& outletId, const std::string& invoiceId);
// By its id or by its number as printed ("INV-00012"); NOT_FOUND otherwise.
nlohmann::json loadInvoiceByIdOrNumber(store::Transaction& tx, const std::string& outletId, const std::string& idOrNumber);
void insertInvoice(store::Transaction& tx, const std::string& outletId, nlohmann::json& invoice);
// Version checked and bumped (STALE_VERSION when another call got there first).
void saveInvoice(store::Transaction& tx, const std::string& outletId, nlohmann::json& invoice);

// The bills of a business date, newest first.
nlohmann::json invoicesOfDay(store::Transaction& tx, const std::string& outletId, const std::string& businessDate,
                             long long limit);

// "INV-00001", "INV-00002", … per outlet.
std::string nextInvoiceNumber(store::Transaction& tx, const std::string& outletId);

}  // namespace pantrova::cloud::billing
