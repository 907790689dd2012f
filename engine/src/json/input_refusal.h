#pragma once
// Why an input text could not be read: bytes that are not UTF-8 are told
// apart from text that is not JSON, so a caller whose encoder is broken
// learns where to look.
#include <string_view>

namespace pantrova::engine::json {

inline constexpr std::string_view kNotJson = "Input is not valid JSON";
inline constexpr std::string_view kNotUtf8 = "Input is not valid UTF-8 text";

// For a text that JsonTape::parse refused.
std::string_view refusalOf(std::string_view input);

}  // namespace pantrova::engine::json
