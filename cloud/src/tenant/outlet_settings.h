#pragma once
// PUT /outlet/settings: the changed settings and the version they were based on.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::tenant {

struct SettingsChange {
  nlohmann::json settings;  // the whole new settings record
  std::int64_t expectedVersion = 0;
  std::vector<std::string> changedNames;
};

// VALIDATION_FAILED (with a message per field) for a missing version, an
// unknown setting, or a value of the wrong kind or outside its range.
SettingsChange settingsChange(const nlohmann::json& body, const nlohmann::json& current);

// A UPI ID: at least two of letters, digits, ".", "_" or "-", then "@", then
// a letter followed by letters, digits or points.
bool isUpiId(const std::string& text);

}  // namespace pantrova::cloud::tenant
