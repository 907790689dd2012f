#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pantrova::printing::internal {

// Standard alphabet with '=' padding.
std::string base64Encode(const std::vector<std::uint8_t>& bytes);

}  // namespace pantrova::printing::internal
