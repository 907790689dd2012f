#pragma once
#include <string>
#include <string_view>

namespace pantrova::hub::internal {

// The bytes as UTF-8, each maximal invalid sequence replaced by U+FFFD.
[[nodiscard]] std::string replaceInvalidUtf8(std::string_view bytes);

}  // namespace pantrova::hub::internal
