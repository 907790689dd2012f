/*
 * Reduces a raw request path to one spelling for lookups, and tells whether its last segment holds
 * a dot.
 */
#include "assets/request_path.h"

#include <vector>

#include "pantrova/text/percent.h"

namespace pantrova::host {

std::optional<std::string> normaliseRequestPath(std::string_view raw) {
  // Cut before decoding, so an escaped %3F stays part of the name.
  raw = raw.substr(0, raw.find_first_of("?#"));
  const auto decoded = text::percentDecode(raw);
  if (!decoded) return std::nullopt;

  // These views point into decoded, which must outlive them.
  std::vector<std::string_view> segments;
  std::string_view rest = *decoded;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    // At the root ".." is dropped: "/a/../../b" gives "/b".
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(segment);
  }
  std::string path;
  for (const auto segment : segments) {
    path += '/';
    path += segment;
  }
  // A trailing slash is lost: "/cds/" becomes "/cds".
  return path.empty() ? "/" : path;
}

bool hasFileExtension(std::string_view path) {
  const auto slash = path.find_last_of('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.find('.') != std::string_view::npos;
}

}  // namespace pantrova::host
