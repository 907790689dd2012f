/*
 * Sends, checks and spends one-time codes that let a guest pay a bill from the wallet. A code
 * belongs to one bill and one guest and starts as SENT; it ends as REPLACED, LOCKED or USED.
 * checkWalletOtp proves the code in a transaction of its own, and spendWalletOtp ends it later in
 * the payment's transaction. The plain code stands only in the outbox message, which is redacted
 * when the code ends.
 */
#include "crm/wallet_otp.h"

#include "auth/secrets.h"
#include "crm/customer_store.h"
#include "crm/message_outbox.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/record_table.h"
#include "kernel/time_text.h"
#include "pantrova/engine/receipts/receipt_formats.h"

namespace pantrova::cloud::crm {
namespace {

using nlohmann::json;

// The SMS text in sendWalletOtp states the 10 minutes in words, so change both together.
constexpr auto kOtpLifetime = std::chrono::minutes(10);
constexpr int kMaxWrongTries = 5;
constexpr std::size_t kCodeDigits = 6;

const kernel::RecordTable& codes() {
  static const kernel::RecordTable table("crm_wallet_otps");
  return table;
}

// Only SENT codes count. Expiry is not tested here, so callers that accept a code must also ask
// expired().
std::optional<json> liveCode(store::Transaction& tx, const std::string& outletId, const std::string& invoiceId,
                             const std::string& customerId) {
  auto found = codes().select(tx, outletId,
                              "json_extract(record, '$.invoiceId') = ? AND json_extract(record, '$.customerId') = ? "
                              "AND json_extract(record, '$.status') = 'SENT'",
                              {invoiceId, customerId}, "id DESC", 1);
  if (found.empty()) return std::nullopt;
  return found.front();
}

constexpr const char* kSpentCodeText = "Your wallet OTP was used or has ended.";

// A code that ends no longer stands in the outbox either.
void endCode(kernel::Call& call, store::Transaction& tx, json& code, const char* status) {
  code["status"] = status;
  codes().update(tx, call.outletId, code);
  redactMessage(tx, call.outletId, kernel::textOr(code, "messageId"), kSpentCodeText);
}

bool expired(const json& code, kernel::TimePoint now) {
  const auto until = kernel::parseIsoTime(kernel::textOr(code, "expiresAt"));
  // A missing or unreadable time counts as expired. The exact moment of expiry is still valid.
  return !until || now > *until;
}

}  // namespace

std::string walletOtpTableSql() { return codes().schemaSql(); }

json sendWalletOtp(kernel::Call& call, store::Transaction& tx, const std::string& invoiceId,
                   const std::string& customerId) {
  const json customer = loadCustomer(tx, call.outletId, customerId);
  const std::string phone = kernel::textOr(customer, "phone");
  if (phone.empty()) throw http::validationFailed("This customer has no mobile number for the OTP.");
  // The earlier code ends first, so just the newest one can pay for this bill and guest.
  if (auto earlier = liveCode(tx, call.outletId, invoiceId, customerId)) endCode(call, tx, *earlier, "REPLACED");
  const std::string code = auth::randomCode("0123456789", kCodeDigits);
  const std::string expiresAt = kernel::isoTime(call.now + kOtpLifetime);
  const json message =
      recordMessage(tx, call.outletId, kernel::newRecordId(call.now), "SMS", phone,
                    code + " is your OTP to pay from your wallet. It is valid for 10 minutes. Do not share it.",
                    kernel::isoTime(call.now));
  // Only a hash of the code is kept here. messageId lets endCode find the text to redact.
  json record = {{"id", kernel::newRecordId(call.now)}, {"invoiceId", invoiceId}, {"customerId", customerId},
                 {"codeHash", auth::slowHash(code)}, {"status", "SENT"}, {"wrongTries", 0},
                 {"expiresAt", expiresAt}, {"messageId", message.at("id")}};
  codes().insert(tx, call.outletId, record);
  return {{"sent", true}, {"to", engine::receipts::maskedPhone(phone)}, {"expiresAt", expiresAt}};
}

// A match leaves the code SENT, so it can still be spent by the payment that follows. No code, an
// expired code and a wrong code all give the same refusal, but only a wrong one counts as a try.
void checkWalletOtp(kernel::Call& call, const std::string& invoiceId, const std::string& customerId,
                    const std::string& code) {
  bool matches = false;
  call.services.db.write([&](store::Transaction& tx) {
    auto live = liveCode(tx, call.outletId, invoiceId, customerId);
    if (!live || expired(*live, call.now)) return;
    matches = auth::verifySlowHash(code, kernel::textOr(*live, "codeHash"));
    if (matches) return;
    (*live)["wrongTries"] = live->value("wrongTries", 0) + 1;
    // The fifth wrong try locks the code: with 4 stored, the count becomes 5 and the code ends.
    // Below that only the new count is saved.
    if ((*live)["wrongTries"].get<int>() >= kMaxWrongTries) endCode(call, tx, *live, "LOCKED");
    else codes().update(tx, call.outletId, *live);
  });
  // Thrown after the write has finished, because an exception inside it would lose the count of
  // wrong tries.
  if (!matches) {
    throw http::validationFailed("The OTP is not right or has expired. Send a new one and ask the guest for it.",
                                 {{"walletOtp", "Wrong or expired"}});
  }
}

std::optional<std::string> waitingWalletOtp(store::Transaction& tx, const std::string& outletId,
                                            const std::string& phone, kernel::TimePoint now) {
  const auto customer = customerByPhone(tx, outletId, phone);
  if (!customer) return std::nullopt;
  // Takes the guest's newest code for whichever bill it was sent.
  auto sent = codes().select(tx, outletId,
                             "json_extract(record, '$.customerId') = ? AND json_extract(record, '$.status') = 'SENT'",
                             {kernel::textOr(*customer, "id")}, "id DESC", 1);
  if (sent.empty() || expired(sent.front(), now)) return std::nullopt;
  const auto message = findMessage(tx, outletId, kernel::textOr(sent.front(), "messageId"));
  if (!message) return std::nullopt;
  const std::string text = kernel::textOr(*message, "text");  // it opens with the code
  // Cuts at the first space but never beyond six characters, which also covers a text without a
  // space. The wording of the SMS must therefore keep the code first.
  return text.substr(0, std::min(text.find(' '), kCodeDigits));
}

void spendWalletOtp(kernel::Call& call, store::Transaction& tx, const std::string& invoiceId,
                    const std::string& customerId) {
  // Looked up again because the check ran in an earlier transaction, and another request may have
  // spent or replaced the code since.
  auto live = liveCode(tx, call.outletId, invoiceId, customerId);
  if (!live || expired(*live, call.now)) throw http::validationFailed("The OTP has expired. Send a new one.");
  endCode(call, tx, *live, "USED");
}

}  // namespace pantrova::cloud::crm
