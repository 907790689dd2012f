/*
 * Turns members of a JSON body into checked C++ values. The strict readers (text, integer, number,
 * textList and those built on them) throw a validation error naming the member, while flag,
 * trimmedText, textField, textOr and rawOr fall back quietly. They share has(), which makes null
 * and missing the same; names() is the one to use where a null must be told from a missing member.
 * The reader holds no state beyond a reference to the body.
 */
#include "kernel/request_body.h"

#include <cctype>
#include <cmath>

#include "http/api_error.h"
#include "pantrova/text/utf8.h"

namespace pantrova::cloud::kernel {
namespace {

// Static, so that raw() and body_ can refer to it beyond the call.
const nlohmann::json& nullJson() {
  static const nlohmann::json none = nullptr;
  return none;
}

std::string trimmed(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

// Keeps a reference, not a copy: `body` must outlive the reader. A non-object is replaced by the
// shared null, so has() is false for every key and no lookup throws.
RequestBody::RequestBody(const nlohmann::json& body) : body_(body.is_object() ? body : nullJson()) {}

bool RequestBody::isObject() const { return body_.is_object(); }

bool RequestBody::has(const char* key) const {
  return body_.is_object() && body_.contains(key) && !body_.at(key).is_null();
}

bool RequestBody::names(const char* key) const { return body_.is_object() && body_.contains(key); }

const nlohmann::json& RequestBody::raw(const char* key) const { return has(key) ? body_.at(key) : nullJson(); }

std::optional<std::string> RequestBody::text(const char* key, std::size_t maxLength, const std::string& label) const {
  if (!has(key)) return std::nullopt;
  const auto& value = body_.at(key);
  if (!value.is_string()) throw http::validationFailed(label + " must be text.", {{key, "must be text"}});
  // Trimmed before the blank and length checks: "  ab  " fits a maxLength of 2, and "   " counts
  // as absent.
  std::string text = trimmed(value.get<std::string>());
  if (text.empty()) return std::nullopt;
  if (pantrova::text::countCharacters(text) > maxLength) {
    throw http::validationFailed(label + " is too long (at most " + std::to_string(maxLength) + " characters).",
                                 {{key, "too long"}});
  }
  return text;
}

std::string RequestBody::requiredText(const char* key, std::size_t maxLength,
                                      const std::string& missingMessage) const {
  auto value = text(key, maxLength, missingMessage);
  if (!value) throw http::validationFailed(missingMessage, {{key, "required"}});
  return *value;
}

std::optional<long long> RequestBody::integer(const char* key, long long min, long long max,
                                              const std::string& label) const {
  if (!has(key)) return std::nullopt;
  const auto& value = body_.at(key);
  // 4.0 counts as whole and is returned as 4; 4.5, "4" and true are refused.
  const bool whole = value.is_number_integer() ||
                     (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>());
  // `whole` is tested first because get<double>() throws on a text or a list.
  if (!whole || value.get<double>() < static_cast<double>(min) || value.get<double>() > static_cast<double>(max)) {
    throw http::validationFailed(label + " must be a whole number from " + std::to_string(min) + " to " +
                                     std::to_string(max) + ".",
                                 {{key, "out of range"}});
  }
  return value.get<long long>();
}

std::optional<double> RequestBody::number(const char* key, const std::string& label) const {
  if (!has(key)) return std::nullopt;
  const auto& value = body_.at(key);
  if (!value.is_number()) throw http::validationFailed(label + " must be a number.", {{key, "must be a number"}});
  return value.get<double>();
}

bool RequestBody::flag(const char* key) const { return flag(key, false); }

bool RequestBody::flag(const char* key, bool fallback) const {
  // A 1 or "true" is not a flag and gives the fallback without an error.
  return has(key) && body_.at(key).is_boolean() ? body_.at(key).get<bool>() : fallback;
}

std::vector<std::string> RequestBody::textList(const char* key, const std::string& label) const {
  std::vector<std::string> list;
  if (!has(key)) return list;
  const auto& value = body_.at(key);
  if (!value.is_array()) throw http::validationFailed(label + " must be a list.", {{key, "must be a list"}});
  for (const auto& entry : value) {
    if (!entry.is_string()) throw http::validationFailed(label + " must be a list of ids.", {{key, "must be text"}});
    // Entries are kept as sent: not trimmed, with empty texts and duplicates left in. One entry of
    // another type refuses the whole list.
    list.push_back(entry.get<std::string>());
  }
  return list;
}

long long RequestBody::version() const {
  // The upper bound is 2^53, up to which a double holds each whole number exactly; integer()
  // compares its bounds as doubles.
  auto value = integer("version", 0, 1LL << 53, "The record's version");
  if (!value) throw http::validationFailed("The record's version is missing. Reload and try again.", {{"version", "required"}});
  return *value;
}

void RequestBody::checkVersionOf(const nlohmann::json& record) const {
  if (!has("version")) return;
  // A version that is not an integer, such as "3" or 3.0, is answered as stale, not as invalid.
  // The record itself must have a `version`, or at() throws.
  if (!body_.at("version").is_number_integer() || body_.at("version") != record.at("version")) throw http::staleVersion();
}

std::string RequestBody::trimmedText(const char* key) const {
  return has(key) && body_.at(key).is_string() ? trimmed(body_.at(key).get<std::string>()) : std::string();
}

std::optional<std::string> RequestBody::textField(const char* key) const {
  if (!has(key) || !body_.at(key).is_string()) return std::nullopt;
  return body_.at(key).get<std::string>();
}

std::string RequestBody::textOr(const char* key, const std::string& fallback) const {
  return textField(key).value_or(fallback);
}

nlohmann::json RequestBody::rawOr(const char* key, nlohmann::json fallback) const {
  return has(key) ? body_.at(key) : fallback;
}

bool isClientId(const std::string& id) {
  if (id.size() < 8 || id.size() > 64) return false;
  // Read as unsigned char because isalnum is undefined for negative values, which bytes above 127
  // can be as plain char.
  for (unsigned char c : id) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

}  // namespace pantrova::cloud::kernel
