#pragma once
// Reading the members of a request body, each failure a VALIDATION_FAILED
// in words for the staff. A missing member and null mean the same.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::kernel {

class RequestBody {
 public:
  explicit RequestBody(const nlohmann::json& body);

  bool has(const char* key) const;    // present and not null
  bool names(const char* key) const;  // present, null included (a patch clearing it)
  const nlohmann::json& raw(const char* key) const;

  // Trimmed; blank counts as absent. Longer than maxLength: refused.
  std::optional<std::string> text(const char* key, std::size_t maxLength, const std::string& label) const;
  std::string requiredText(const char* key, std::size_t maxLength, const std::string& missingMessage) const;
  std::optional<long long> integer(const char* key, long long min, long long max, const std::string& label) const;
  std::optional<double> number(const char* key, const std::string& label) const;
  bool flag(const char* key) const;
  std::vector<std::string> textList(const char* key, const std::string& label) const;
  // `version` of the record the change was based on; required.
  long long version() const;

 private:
  const nlohmann::json& body_;
};

// Identifiers chosen by the counter (order and item ids): 8 to 64 letters,
// digits, "-" or "_".
bool isClientId(const std::string& id);

}  // namespace pantrova::cloud::kernel
