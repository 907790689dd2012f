/*
 * Maps a path to a content type by cutting out its lower-cased extension and searching a small
 * fixed table for it.
 */
#include "content_types.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace pantrova::packer {

namespace {

struct Mapping {
  std::string_view extension;
  std::string_view contentType;
};

// Extensions are written in lower case without the dot, because they are compared with what
// extensionOf returns; an upper-case entry would never match.
constexpr Mapping kMappings[] = {
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain; charset=utf-8"},
};

std::string extensionOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  // Dropping the folders first keeps a dot in a folder name from counting: "/v1.2/README" has no
  // extension, while "/a/LOGO.PNG" gives "png".
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

// The returned view points at a string literal, so it stays valid after path is gone.
std::string_view contentTypeFor(std::string_view path) {
  const std::string extension = extensionOf(path);
  for (const Mapping& mapping : kMappings) {
    if (mapping.extension == extension) return mapping.contentType;
  }
  return "application/octet-stream";
}

}  // namespace pantrova::packer
