#pragma once
// Request targets: path and query split and percent-decoded.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pantrova::cloud::http {

struct Target {
  std::string path;  // decoded
  std::multimap<std::string, std::string> query;
};

// None for a malformed escape or a NUL in the path or a query part.
std::optional<Target> parseTarget(std::string_view target);

}  // namespace pantrova::cloud::http
