#pragma once
// The outlet's guests: name, mobile number, loyalty wallet.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/request_body.h"
#include "pantrova/engine/units.h"
#include "store/database.h"

namespace pantrova::cloud::crm {

std::string customerTableSql();
void seedCustomer(store::Transaction& tx, const std::string& outletId, nlohmann::json customer);

// A 10-digit Indian mobile number from what was typed (spaces, +91, 0 dropped).
std::optional<std::string> normalisedPhone(const std::string& typed);

std::optional<nlohmann::json> customerByPhone(store::Transaction& tx, const std::string& outletId,
                                              const std::string& phone);
// NOT_FOUND ("This customer is not saved any more.").
nlohmann::json loadCustomer(store::Transaction& tx, const std::string& outletId, const std::string& customerId);
// VALIDATION_FAILED for a wrong number or name; CONFLICT when the number is taken.
nlohmann::json createCustomer(store::Transaction& tx, const std::string& outletId, const kernel::RequestBody& body,
                              const std::string& id, const std::string& at);

// Takes the amount from the wallet; refused when the wallet holds less.
nlohmann::json debitWallet(store::Transaction& tx, const std::string& outletId, const std::string& customerId,
                           engine::Paise amount);

}  // namespace pantrova::cloud::crm
