#pragma once
// Reading the members of a request body (or of an object inside it), each
// failure a VALIDATION_FAILED in words for the staff. A missing member and
// null mean the same. Every handler reads its body through this one reader.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::kernel {

class RequestBody {
 public:
  explicit RequestBody(const nlohmann::json& body);

  bool isObject() const;              // false for a body that was no JSON object
  bool has(const char* key) const;    // present and not null
  bool names(const char* key) const;  // present, null included (a patch clearing it)
  const nlohmann::json& raw(const char* key) const;

  // Trimmed; blank counts as absent. Longer than maxLength: refused.
  std::optional<std::string> text(const char* key, std::size_t maxLength, const std::string& label) const;
  std::string requiredText(const char* key, std::size_t maxLength, const std::string& missingMessage) const;
  std::optional<long long> integer(const char* key, long long min, long long max, const std::string& label) const;
  std::optional<double> number(const char* key, const std::string& label) const;
  bool flag(const char* key) const;
  // true or false as sent; `fallback` when missing, null or not a flag.
  bool flag(const char* key, bool fallback) const;
  std::vector<std::string> textList(const char* key, const std::string& label) const;
  // `version` of the record the change was based on; required.
  long long version() const;
  // When the body names a `version`, it must be the stored record's: a stale
  // change changes nothing (STALE_VERSION).
  void checkVersionOf(const nlohmann::json& record) const;

  // Members a handler takes in any shape, never refused here: the trimmed
  // text, or "" when missing, null or not text;
  std::string trimmedText(const char* key) const;
  // the text as sent, or nothing when missing, null or not text;
  std::optional<std::string> textField(const char* key) const;
  // the text as sent, or `fallback` when missing, null or not text;
  std::string textOr(const char* key, const std::string& fallback = "") const;
  // the member as sent, or `fallback` when missing or null.
  nlohmann::json rawOr(const char* key, nlohmann::json fallback) const;

 private:
  const nlohmann::json& body_;
};

// Identifiers chosen by the counter (order and item ids): 8 to 64 letters,
// digits, "-" or "_".
bool isClientId(const std::string& id);

}  // namespace pantrova::cloud::kernel
