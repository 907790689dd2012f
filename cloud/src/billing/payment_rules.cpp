/*
 * Checks payments as they arrive and turns them into TakenPayment values. checkedPayment looks at
 * one payment alone: mode first, then amount, then the fields that mode needs, and it builds a
 * fresh record instead of passing on what was sent. checkCoverage then compares a list of such
 * payments with the balance of the bill. Both report a problem by throwing a validation error, and
 * neither touches the database.
 */
#include "billing/payment_rules.h"

#include <algorithm>
#include <set>

#include "order_records/rupees.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/request_body.h"
#include "order_records/rupee_text.h"
#include "pantrova/text/utf8.h"
#include "printing/record_labels.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxReferenceLength = 60;

// Built on the first call and shared afterwards. Modes are compared exactly, so "cash" is not
// known.
const std::set<std::string>& knownModes() {
  static const std::set<std::string> modes = {"CASH",          "UPI_DYNAMIC",      "UPI_STATIC",   "CARD_EDC",
                                              "ROOM_POST",     "CORPORATE_CREDIT", "LOYALTY_WALLET", "GIFT_VOUCHER",
                                              "AGGREGATOR_PREPAID", "ONLINE"};
  return modes;
}

// A missing or null field gives zero, and zero itself passes; a caller that needs more than zero
// must check that itself. Negative numbers and values that are not numbers are refused with the
// given message.
engine::Paise moneyField(const json& wire, const char* key, const char* message) {
  const json value = wire.value(key, json());
  if (value.is_null()) return engine::Paise{};
  if (!value.is_number() || value.get<double>() < 0) throw http::validationFailed(message, {{key, message}});
  return paiseOf(value);
}

// The missing text is used only when the reference is required, so optional callers pass an empty
// one. A blank reference is returned as null.
json referenceOf(const json& wire, bool required, const char* missing) {
  const std::string reference = kernel::RequestBody(wire).trimmedText("referenceNo");
  if (required && reference.empty()) throw http::validationFailed(missing, {{"referenceNo", missing}});
  // Counts characters, not bytes: a ₹ sign is three bytes in UTF-8 but one character here. Exactly
  // 60 still passes.
  if (text::countCharacters(reference) > kMaxReferenceLength) {
    throw http::validationFailed("The reference can have at most 60 characters.", {{"referenceNo", "Too long"}});
  }
  return reference.empty() ? json(nullptr) : json(reference);
}

std::string requiredText(const json& wire, const char* key, const char* message) {
  const std::string text = kernel::RequestBody(wire).trimmedText(key);
  if (text.empty()) throw http::validationFailed(message, {{key, message}});
  return text;
}

}  // namespace

TakenPayment checkedPayment(const json& wire, const std::vector<std::string>& acceptedModes) {
  if (!wire.is_object()) throw http::validationFailed("Each payment needs a mode and an amount.");
  TakenPayment p;
  p.mode = kernel::textOr(wire, "mode");
  if (!knownModes().count(p.mode)) throw http::validationFailed("Choose how the guest paid.", {{"mode", "Unknown payment mode"}});
  // An empty list of accepted modes means no restriction by the outlet; the mode must still be a
  // known one.
  if (!acceptedModes.empty() && std::find(acceptedModes.begin(), acceptedModes.end(), p.mode) == acceptedModes.end()) {
    throw http::validationFailed("This restaurant does not take " + printing::paymentModeLabel(p.mode) + " payments.");
  }
  p.amount = moneyField(wire, "amount", "Each payment needs an amount above ₹0.");
  // Also catches a missing amount, which moneyField has read as zero.
  if (p.amount.count() <= 0) throw http::validationFailed("Each payment needs an amount above ₹0.", {{"amount", "Above 0"}});
  // The common part of every record. Fields the request carries beyond these and those added per
  // mode below are dropped; AGGREGATOR_PREPAID and ONLINE have no branch and keep just this part.
  p.wire = {{"mode", p.mode}, {"amount", rupeesOf(p.amount)}, {"referenceNo", nullptr}, {"tipAmount", nullptr}};
  // Equal to the amount by default, so change() is zero unless cash above the amount was handed
  // over.
  p.tendered = p.amount;
  if (p.mode == "CASH") {
    if (wire.contains("tendered") && !wire["tendered"].is_null()) {
      p.tendered = moneyField(wire, "tendered", "Type the cash handed over.");
      // For an amount of 450, a tendered 500 leaves 50 as change and 400 is refused.
      if (p.tendered < p.amount) throw http::validationFailed("The cash handed over is less than the amount.", {{"tendered", "Below the amount"}});
    }
    // Written even when the request gave no tendered cash; it then equals the amount.
    p.wire["tendered"] = rupeesOf(p.tendered);
  } else if (p.mode == "CARD_EDC") {
    p.wire["referenceNo"] = referenceOf(wire, false, "");
    p.tip = moneyField(wire, "tipAmount", "A tip cannot be below ₹0.");
    // A zero tip leaves the null set above.
    if (p.tip.count() > 0) p.wire["tipAmount"] = rupeesOf(p.tip);
  } else if (p.mode == "GIFT_VOUCHER") {
    p.wire["referenceNo"] = referenceOf(wire, true, "Type the voucher code.");
  } else if (p.mode == "UPI_DYNAMIC" || p.mode == "UPI_STATIC") {
    p.wire["referenceNo"] = referenceOf(wire, false, "");
  } else if (p.mode == "CORPORATE_CREDIT") {
    p.wire["creditAccountId"] = requiredText(wire, "creditAccountId", "Choose the dues account.");
  } else if (p.mode == "ROOM_POST") {
    p.wire["roomNumber"] = requiredText(wire, "roomNumber", "Choose the room to post to.");
  } else if (p.mode == "LOYALTY_WALLET") {
    p.wire["customerId"] = requiredText(wire, "customerId", "Find the customer first.");
    // Only presence is checked at this point, not whether the OTP is right.
    p.wire["walletOtp"] = requiredText(wire, "walletOtp", "Type the OTP from the customer.");
  }
  return p;
}

// With 500 due, payments of 300 and 150 pass as part payments but fail when settling, with 50
// still due. Payments of 300 and 250 fail either way.
void checkCoverage(engine::Paise balance, const std::vector<TakenPayment>& payments, bool settling) {
  engine::Paise sum;
  // Adds up the amounts only; tips and the cash handed over do not count towards the balance.
  for (const auto& p : payments) sum += p.amount;
  if (sum > balance) {
    throw http::validationFailed("The payments come to " + rupeeText(sum) + ", more than the " + rupeeText(balance) +
                                 " due on this bill.");
  }
  if (settling && sum < balance) {
    throw http::validationFailed(rupeeText(balance - sum) + " is still due on this bill. Add a payment for the rest.");
  }
}

}  // namespace pantrova::cloud::billing
