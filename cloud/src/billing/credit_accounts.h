#pragma once
// Dues accounts of companies and regulars: what each owes and its limit.
#include <string>

#include <nlohmann/json.hpp>

#include "pantrova/engine/units.h"
#include "store/database.h"

namespace pantrova::cloud::billing {

std::string creditAccountTableSql();
void seedCreditAccount(store::Transaction& tx, const std::string& outletId, nlohmann::json account);

// Active accounts by name (every account with `all`).
nlohmann::json listCreditAccounts(store::Transaction& tx, const std::string& outletId, bool all);

// Puts the amount on the account's dues; refused when it would pass the
// account's limit (0 = no limit). Returns the updated account.
nlohmann::json chargeCreditAccount(store::Transaction& tx, const std::string& outletId, const std::string& accountId,
                                   engine::Paise amount);

}  // namespace pantrova::cloud::billing
