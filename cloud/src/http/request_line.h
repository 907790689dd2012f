#pragma once
// The parts of a request line: its method and its path's segments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/request.h"

namespace pantrova::cloud::http {

// The non-empty segments between slashes.
std::vector<std::string> splitPath(const std::string& path);
std::optional<Method> parseMethod(std::string_view name);

}  // namespace pantrova::cloud::http
