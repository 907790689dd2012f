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

// Nothing for a malformed escape or a decoded NUL.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);
std::optional<Target> parseTarget(std::string_view target);

}  // namespace pantrova::cloud::http
