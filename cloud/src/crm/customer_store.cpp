/*
 * Keeps an outlet's guests as JSON records and finds them by id or mobile number. Numbers are
 * stored and compared as ten bare digits, so typed input has to go through normalisedPhone before
 * a lookup. Wallet changes read and write the record in the caller's transaction.
 */
#include "crm/customer_store.h"

#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_table.h"
#include "order_records/rupee_text.h"
#include "order_records/rupees.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::crm {
namespace {

constexpr std::size_t kMaxNameLength = 80;

const kernel::RecordTable& customers() {
  static const kernel::RecordTable table("crm_customers");
  return table;
}

}  // namespace

// The index is the database's own guard for one guest per number. It includes the outlet, so two
// outlets may each save the same number.
std::string customerTableSql() {
  return customers().schemaSql() +
         "CREATE UNIQUE INDEX crm_customers_phone ON crm_customers (outlet_id, json_extract(record, '$.phone'));";
}

// Nothing is checked here: a seeded phone must already be ten bare digits, or customerByPhone will
// not match it.
void seedCustomer(store::Transaction& tx, const std::string& outletId, nlohmann::json customer) {
  customers().insert(tx, outletId, customer);
}

// "+91 90000 00000" leaves 12 digits, loses the 91 and becomes 9000000000. A ten-digit number that
// itself starts with 91 keeps it, since the prefix is cut only at length 12. Other lengths are
// refused, as is a first digit below 6, because Indian mobile numbers start with 6 to 9.
std::optional<std::string> normalisedPhone(const std::string& typed) {
  std::string digits;
  for (char c : typed) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (digits.size() == 12 && digits.rfind("91", 0) == 0) digits = digits.substr(2);
  if (digits.size() == 11 && digits[0] == '0') digits = digits.substr(1);
  if (digits.size() != 10 || digits[0] < '6') return std::nullopt;
  return digits;
}

std::optional<nlohmann::json> customerByPhone(store::Transaction& tx, const std::string& outletId,
                                              const std::string& phone) {
  auto found = customers().select(tx, outletId, "json_extract(record, '$.phone') = ?", {phone}, "id", 1);
  if (found.empty()) return std::nullopt;
  return found.front();
}

nlohmann::json loadCustomer(store::Transaction& tx, const std::string& outletId, const std::string& customerId) {
  auto customer = customers().find(tx, outletId, customerId);
  if (!customer) throw http::notFound("This customer is not saved any more.");
  return *customer;
}

nlohmann::json createCustomer(store::Transaction& tx, const std::string& outletId, const kernel::RequestBody& body,
                              const std::string& id, const std::string& at) {
  const auto phone = normalisedPhone(body.textOr("phone"));
  if (!phone) {
    throw http::validationFailed("Enter a 10-digit Indian mobile number", {{"phone", "Enter a 10-digit Indian mobile number"}});
  }
  const std::string name = body.trimmedText("name");
  // Counts characters, not bytes, so a name in an Indian script gets the same room as a Latin one.
  if (text::countCharacters(name) > kMaxNameLength) throw http::validationFailed("The name can have at most 80 characters.", {{"name", "Too long"}});
  // Looked up before the insert so that the conflict can carry the saved guest's id; the unique
  // index alone could not tell the caller who it is.
  if (auto existing = customerByPhone(tx, outletId, *phone)) {
    throw http::conflict("A customer with this number is already saved.", {{"customerId", existing->at("id")}});
  }
  nlohmann::json customer = {{"id", id},
                             {"name", name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name)},
                             {"phone", *phone},
                             {"walletBalance", 0},
                             {"tier", nullptr},
                             {"points", 0},
                             {"allergies", nullptr},
                             {"createdAt", at}};
  customers().insert(tx, outletId, customer);
  return customer;
}

nlohmann::json debitWallet(store::Transaction& tx, const std::string& outletId, const std::string& customerId,
                           engine::Paise amount) {
  nlohmann::json customer = loadCustomer(tx, outletId, customerId);
  const engine::Paise balance = paiseOf(customer.value("walletBalance", nlohmann::json(0)));
  // Spending the whole balance is allowed: 500 from 500 leaves 0, while 501 is refused. A missing
  // walletBalance counts as 0.
  if (amount > balance) {
    const std::string name = kernel::textOr(customer, "name", "The customer");
    throw http::validationFailed(name + " has only " + billing::rupeeText(balance) + " in the wallet.");
  }
  customer["walletBalance"] = rupeesOf(balance - amount);
  customers().update(tx, outletId, customer);
  return customer;
}

}  // namespace pantrova::cloud::crm
