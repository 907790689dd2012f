#pragma once
// Reading members of stored records that may be missing or null (request
// bodies are read by kernel/request_body.h).
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::kernel {

// The text member, or nothing when it is missing, null or not text.
std::optional<std::string> textField(const nlohmann::json& record, const char* key);
std::string textOr(const nlohmann::json& record, const char* key, const std::string& fallback = "");
// The element of a list whose `id` is `id`; null when none.
nlohmann::json findById(const nlohmann::json& list, const std::string& id);
// Calls `store` with each outlet's id and each record of its `member` in a seed document.
void forEachSeedRecord(const nlohmann::json& seed, const char* member,
                       const std::function<void(const std::string& outletId, const nlohmann::json& record)>& store);

}  // namespace pantrova::cloud::kernel
