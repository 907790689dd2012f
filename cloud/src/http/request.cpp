/*
 * Looks up named parts of a request, returning a copy or nullopt; header names match by exact
 * case, so callers must pass them in lower case.
 */
#include "http/request.h"

namespace pantrova::cloud::http {

std::optional<std::string> Request::queryValue(const std::string& name) const {
  auto found = query.find(name);
  if (found == query.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> Request::header(const std::string& lowerCaseName) const {
  auto found = headers.find(lowerCaseName);
  if (found == headers.end()) return std::nullopt;
  return found->second;
}

}  // namespace pantrova::cloud::http
