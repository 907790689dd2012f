#pragma once
// PUT /outlet/settings: the changed settings and the version they were based on.
#include <nlohmann/json.hpp>

namespace pantrova::cloud::tenant {

struct SettingsChange {
  nlohmann::json settings;  // the whole new settings record
  std::int64_t expectedVersion = 0;
};

// VALIDATION_FAILED (with a message per field) for a missing version, an
// unknown setting or a malformed UPI ID.
SettingsChange settingsChange(const nlohmann::json& body, const nlohmann::json& current);

// A UPI ID: at least two of letters, digits, ".", "_" or "-", then "@", then
// a letter followed by letters, digits or points.
bool isUpiId(const std::string& text);

}  // namespace pantrova::cloud::tenant
