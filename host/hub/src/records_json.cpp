/*
 * Looks up JSON members whose presence and type are not known beforehand, and reports a mismatch
 * as a null pointer, nullopt or JSON null. The pointer from member refers into the caller's value,
 * so it must not outlive it.
 */
#include "records_json.h"

namespace pantrova::hub::internal {

const Json* member(const Json& value, const char* key) {
  if (!value.is_object()) return nullptr;
  const auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

std::optional<std::string> stringMember(const Json& value, const char* key) {
  const Json* found = member(value, key);
  if (found == nullptr || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::uint64_t> unsignedValue(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) return value->get<std::uint64_t>();
  // A number built in code from a plain int is stored as signed even when it is 5, so non-negative
  // signed values count too.
  if (value->is_number_integer() && value->get<std::int64_t>() >= 0)
    return static_cast<std::uint64_t>(value->get<std::int64_t>());
  return std::nullopt;
}

Json memberOrNull(const Json& value, const char* key) {
  const Json* found = member(value, key);
  return found == nullptr ? Json() : *found;
}

}  // namespace pantrova::hub::internal
