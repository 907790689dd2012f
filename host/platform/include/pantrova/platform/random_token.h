#pragma once
#include <cstddef>
#include <string>

namespace pantrova::platform {

// `bytes` bytes from the system's cryptographic random source, as lower-case
// hex; empty when the source failed.
std::string randomToken(std::size_t bytes);

}  // namespace pantrova::platform
