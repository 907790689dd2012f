/*
 * Turns the body of a settings request into a complete new settings record. Fields are laid over a
 * copy of the current settings, so those not sent keep their values. Nothing is stored here: the
 * expected version goes back to the caller with the result.
 */
#include "tenant/outlet_settings.h"

#include <cctype>
#include <set>

#include "http/api_error.h"

namespace pantrova::cloud::tenant {
namespace {

using nlohmann::json;

// Settings that may be set even when the outlet has none yet.
const std::set<std::string> kOptionalSettings = {"upiVpa", "upiPayeeName"};

}  // namespace

// "ab@x" is the shortest form that passes; "a@bank" has too little before the "@" and "ab@"
// nothing after it. A second "@" fails in the last loop.
bool isUpiId(const std::string& text) {
  auto at = text.find('@');
  if (at == std::string::npos || at < 2 || at + 1 >= text.size()) return false;
  for (std::size_t i = 0; i < at; ++i) {
    // std::isalnum is undefined for negative values, which a plain char may hold.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  }
  if (!std::isalpha(static_cast<unsigned char>(text[at + 1]))) return false;
  for (std::size_t i = at + 2; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '.') return false;
  }
  return true;
}

SettingsChange settingsChange(const json& body, const json& current) {
  if (!body.is_object() || !body.contains("version") || !body["version"].is_number_integer()) {
    throw http::validationFailed("Reload the outlet and try again.", {{"version", "The version is missing."}});
  }
  SettingsChange change{current, body["version"].get<std::int64_t>()};
  // Messages are collected over the whole body, so the client learns of each bad field at once.
  json fieldMessages = json::object();
  for (const auto& [name, value] : body.items()) {
    if (name == "version" || name == "approvalToken") continue;
    if (!current.contains(name) && !kOptionalSettings.count(name)) {
      fieldMessages[name] = "This setting does not exist.";
    } else if (name == "upiVpa" && !(value.is_null() || (value.is_string() && isUpiId(value.get<std::string>())))) {
      // Null passes the check above, so the ID can be removed.
      fieldMessages[name] = "It looks like name@bank";
    } else {
      change.settings[name] = value;
    }
  }
  if (!fieldMessages.empty()) throw http::validationFailed("Some settings could not be saved.", fieldMessages);
  return change;
}

}  // namespace pantrova::cloud::tenant
