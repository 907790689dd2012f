#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "pantrova/hub/hub_records.h"

// Reading members of JSON values that may come from a device or a hand-edited file.
namespace pantrova::hub::internal {

// The member `key` of an object; nullptr when `value` is no object or lacks it.
[[nodiscard]] const Json* member(const Json& value, const char* key);

[[nodiscard]] std::optional<std::string> stringMember(const Json& value, const char* key);

// A JSON number that is a non-negative integer; nullopt for fractions, negatives and non-numbers.
[[nodiscard]] std::optional<std::uint64_t> unsignedValue(const Json* value);

// The member, or null when it is missing.
[[nodiscard]] Json memberOrNull(const Json& value, const char* key);

[[nodiscard]] inline SharedText sharedText(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

}  // namespace pantrova::hub::internal
