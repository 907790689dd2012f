/*
 * Turns the body of a settings request into a complete new settings record, or refuses it with a
 * message for each bad field. Every member is checked against a table of known kinds, and a
 * setting missing from the table is compared with the value it holds now. Nothing is stored here:
 * the caller gets the merged record, the version it was based on and the names that were sent.
 */
#include "tenant/outlet_settings.h"

#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "http/api_error.h"

namespace pantrova::cloud::tenant {
namespace {

using nlohmann::json;

// Settings that may be set even when the outlet has none yet.
const std::set<std::string> kOptionalSettings = {"upiVpa", "upiPayeeName", "upiProvider"};

// Both ends count as inside the range, and fractions such as 12.5 are accepted.
bool isNumberFrom(const json& value, double low, double high) {
  return value.is_number() && value.get<double>() >= low && value.get<double>() <= high;
}
// Only JSON integers pass, so 5.0 is refused although its value is whole.
bool isWholeFrom(const json& value, std::int64_t low, std::int64_t high) {
  return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

// The kind and range of each setting, with the message of a value outside it.
struct SettingKind {
  // A plain function pointer, so the checks in the table must be lambdas that capture nothing.
  bool (*accepts)(const json& value);
  const char* message;
};

// An entry here replaces the comparison with the current value, so null is accepted only where the
// check itself allows it.
const std::map<std::string, SettingKind> kSettingKinds = {
    {"printMode", {[](const json& v) { return v.is_string() && !v.get_ref<const std::string&>().empty(); },
                   "Choose how bills print, such as BROWSER or AGENT."}},
    {"serviceChargePct", {[](const json& v) { return v.is_null() || isNumberFrom(v, 0, 100); },
                          "A percentage from 0 to 100, or none."}},
    {"serviceChargeDefaultOn", {[](const json& v) { return v.is_boolean(); }, "Yes or no."}},
    {"rounding",
     {[](const json& v) {
        static const std::set<std::string> modes = {"NEAREST_1", "NEAREST_0_50", "UP_1", "DOWN_1", "NONE"};
        return v.is_string() && modes.count(v.get<std::string>()) > 0;
      },
      "One of NEAREST_1, NEAREST_0_50, UP_1, DOWN_1 or NONE."}},
    {"chargesTax", {[](const json& v) { return v.is_null() || v.is_object(); }, "The tax on charges, or none."}},
    {"defaultDeliveryCharge", {[](const json& v) { return isNumberFrom(v, 0, 100000); },
                               "An amount in rupees from 0 to 1,00,000."}},
    {"discountOnAlcohol", {[](const json& v) { return v.is_boolean(); }, "Yes or no."}},
    {"maxDiscountPct", {[](const json& v) { return v.is_null() || isNumberFrom(v, 0, 100); },
                        "A percentage from 0 to 100, or none."}},
    {"upiVpa", {[](const json& v) { return v.is_null() || (v.is_string() && isUpiId(v.get<std::string>())); },
                "It looks like name@bank"}},
    {"upiPayeeName", {[](const json& v) { return v.is_null() || v.is_string(); }, "A name, or none."}},
    // Who reports a UPI QR's payment: the stand-in provider, or nobody (a plain UPI link).
    {"upiProvider", {[](const json& v) { return v.is_null() || v == "STAND_IN" || v == "UPI_INTENT"; },
                     "STAND_IN or UPI_INTENT, or none."}},
    {"requireShiftForSettlement", {[](const json& v) { return v.is_boolean(); }, "Yes or no."}},
    {"posAutoLockMinutes", {[](const json& v) { return isWholeFrom(v, 0, 1440); },
                            "Whole minutes from 0 (never) to 1440."}},
    {"kotDelayMinutes", {[](const json& v) { return v.is_null() || isWholeFrom(v, 0, 1440); },
                         "Whole minutes from 0 to 1440, or none."}},
};

// A setting of no known kind keeps the kind it has (any kind while it is none).
std::optional<std::string> refusalOf(const std::string& name, const json& value, const json& current) {
  // A name in kOptionalSettings needs an entry in the table, because it may be absent from the
  // current settings and the constant look-up further down requires the member to exist.
  auto kind = kSettingKinds.find(name);
  if (kind != kSettingKinds.end()) {
    return kind->second.accepts(value) ? std::nullopt : std::optional<std::string>(kind->second.message);
  }
  const json& before = current[name];
  // JSON keeps integers and fractions as different types, so numbers are compared as a group: 5
  // may become 7.5, but true may not become "yes". Null fits on either side.
  if (before.is_null() || value.is_null() || before.type() == value.type() ||
      (before.is_number() && value.is_number())) {
    return std::nullopt;
  }
  return "This value is not of the kind this setting holds.";
}

}  // namespace

bool isUpiId(const std::string& text) {
  auto at = text.find('@');
  // With "ab@x" the sign is at 2 and one character follows, which is just enough; "a@bank" and
  // "ab@" both fail.
  if (at == std::string::npos || at < 2 || at + 1 >= text.size()) return false;
  for (std::size_t i = 0; i < at; ++i) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes beyond ASCII.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  }
  if (!std::isalpha(static_cast<unsigned char>(text[at + 1]))) return false;
  for (std::size_t i = at + 2; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A second "@" is refused here, since the search above stopped at the first one.
    if (!std::isalnum(c) && c != '.') return false;
  }
  return true;
}

SettingsChange settingsChange(const json& body, const json& current) {
  if (!body.is_object() || !body.contains("version") || !body["version"].is_number_integer()) {
    throw http::validationFailed("Reload the outlet and try again.", {{"version", "The version is missing."}});
  }
  // Starts from a copy of the current settings, so those the body leaves out keep their values.
  SettingsChange change{current, body["version"].get<std::int64_t>(), {}};
  json fieldMessages = json::object();
  for (const auto& [name, value] : body.items()) {
    // These two travel beside the settings in the same object but are not settings themselves.
    if (name == "version" || name == "approvalToken") continue;
    if (!current.contains(name) && !kOptionalSettings.count(name)) {
      fieldMessages[name] = "This setting does not exist.";
    } else if (auto refusal = refusalOf(name, value, current)) {
      fieldMessages[name] = *refusal;
    } else {
      change.settings[name] = value;
      // A setting sent with its old value is listed too, as no comparison is made.
      change.changedNames.push_back(name);
    }
  }
  // Thrown only after the whole body has been checked, so one answer names every bad field; a
  // single bad field refuses the whole change.
  if (!fieldMessages.empty()) throw http::validationFailed("Some settings could not be saved.", fieldMessages);
  return change;
}

}  // namespace pantrova::cloud::tenant
