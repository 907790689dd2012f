/*
 * Reduces a raw request path to one canonical spelling: cut the query and fragment, decode the
 * escapes once, then rebuild the path from its segments. Decoding comes before splitting, so an
 * escaped slash or dot acts like a plain one.
 */
#include "assets/request_path.h"

#include <vector>

namespace pantrova::host {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      out += raw[i];
      continue;
    }
    // Both digits must be present: in "/a%4" the sign is at index 2 of 4, and 2 + 2 reaches the
    // size, so the path is refused.
    if (i + 2 >= raw.size()) return std::nullopt;
    const int high = hexValue(raw[i + 1]);
    const int low = hexValue(raw[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> normaliseRequestPath(std::string_view raw) {
  // Cut before decoding, so that an escaped %3F stays part of the name instead of starting a
  // query.
  raw = raw.substr(0, raw.find_first_of("?#"));
  const auto decoded = percentDecode(raw);
  if (!decoded) return std::nullopt;

  std::vector<std::string_view> segments;
  // The segments are views into decoded, which must stay alive and unchanged until the path is
  // built.
  std::string_view rest = *decoded;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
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
  return path.empty() ? "/" : path;
}

bool hasFileExtension(std::string_view path) {
  const auto slash = path.find_last_of('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last segment counts: /v1.2/floor has no extension, while /floor/x.js has one.
  return name.find('.') != std::string_view::npos;
}

}  // namespace pantrova::host
