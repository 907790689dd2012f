/*
 * Cuts a path into its segments and maps a method name to the Method enum.
 */
#include "http/request_line.h"

namespace pantrova::cloud::http {

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Empty pieces are skipped: "/orders//7/" gives "orders" and "7", and "/" gives none.
    if (end > start) segments.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return segments;
}

// Matches upper case exactly; HEAD and OPTIONS give none.
std::optional<Method> parseMethod(std::string_view name) {
  if (name == "GET") return Method::Get;
  if (name == "POST") return Method::Post;
  if (name == "PUT") return Method::Put;
  if (name == "PATCH") return Method::Patch;
  if (name == "DELETE") return Method::Delete;
  return std::nullopt;
}

}  // namespace pantrova::cloud::http
