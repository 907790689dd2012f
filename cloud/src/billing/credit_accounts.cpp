/*
 * Keeps dues accounts as JSON records per outlet, and lists or charges them inside the caller's
 * transaction. Records hold rupees; sums and comparisons are done in paise, with paiseOf on the
 * way in and rupeesOf on the way out.
 */
#include "billing/credit_accounts.h"

#include "billing/payment_rules.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_table.h"
#include "order_records/rupee_text.h"
#include "order_records/rupees.h"

namespace pantrova::cloud::billing {
namespace {

const kernel::RecordTable& accounts() {
  // Built on first use and then shared by every function here.
  static const kernel::RecordTable table("billing_credit_accounts");
  return table;
}

}  // namespace

std::string creditAccountTableSql() { return accounts().schemaSql(); }

void seedCreditAccount(store::Transaction& tx, const std::string& outletId, nlohmann::json account) {
  if (!account.contains("isActive")) account["isActive"] = true;
  accounts().insert(tx, outletId, account);
}

nlohmann::json listCreditAccounts(store::Transaction& tx, const std::string& outletId, bool all) {
  // A record without isActive counts as active, the same default chargeCreditAccount uses. Names
  // sort without regard to ASCII case, and the id settles ties.
  return nlohmann::json(accounts().select(
      tx, outletId, all ? "" : "coalesce(json_extract(record, '$.isActive'), 1) = 1", {},
      "json_extract(record, '$.name') COLLATE NOCASE, id"));
}

nlohmann::json chargeCreditAccount(store::Transaction& tx, const std::string& outletId, const std::string& accountId,
                                   engine::Paise amount) {
  auto account = accounts().find(tx, outletId, accountId);
  if (!account || !account->value("isActive", true)) throw http::validationFailed("This dues account is not open any more.");
  const engine::Paise balance = paiseOf(account->value("balance", nlohmann::json(0)));
  const engine::Paise limit = paiseOf(account->value("creditLimit", nlohmann::json(0)));
  const std::string name = kernel::textOr(*account, "name");
  // Reaching the limit exactly is allowed: with a limit of 5000 and 4500 owed, 500 passes and 501
  // is refused. The check comes before the balance changes, so a refused charge writes nothing.
  if (limit.count() > 0 && balance + amount > limit) {
    throw http::validationFailed("This would pass " + name + "'s limit of " + rupeeText(limit) +
                                 ". Take part of it in cash or card.");
  }
  (*account)["balance"] = rupeesOf(balance + amount);
  accounts().update(tx, outletId, *account);
  return *account;
}

}  // namespace pantrova::cloud::billing
