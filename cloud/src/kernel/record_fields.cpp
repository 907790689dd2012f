/*
 * Reads stored JSON leniently: a member that is missing or of the wrong type comes back as absent,
 * and textOr and findById get this from textField. The seed walk is stricter, since a record
 * without its outlet's id could not be stored.
 */
#include "kernel/record_fields.h"

namespace pantrova::cloud::kernel {

std::optional<std::string> textField(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return std::nullopt;
  auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string textOr(const nlohmann::json& record, const char* key, const std::string& fallback) {
  return textField(record, key).value_or(fallback);
}

nlohmann::json findById(const nlohmann::json& list, const std::string& id) {
  if (!list.is_array()) return nullptr;
  for (const auto& element : list) {
    // An empty optional equals no string, so elements without a text `id` are passed over, even
    // when `id` is "".
    if (textField(element, "id") == id) return element;
  }
  return nullptr;
}

void forEachSeedRecord(const nlohmann::json& seed, const char* member,
                       const std::function<void(const std::string& outletId, const nlohmann::json& record)>& store) {
  for (const auto& outlet : seed.value("outlets", nlohmann::json::array())) {
    const std::string outletId = outlet.at("id").get<std::string>();
    for (const auto& record : outlet.value(member, nlohmann::json::array())) store(outletId, record);
  }
}

}  // namespace pantrova::cloud::kernel
