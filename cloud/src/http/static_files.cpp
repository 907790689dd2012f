/*
 * Turns a decoded request path into a file under the root and answers with its content, type and
 * caching rule. serve() first has the path checked segment by segment, then picks the entry page
 * or the named file, and reads it whole into memory. A refused path and an unreadable file get the
 * same 404, so the answer does not tell them apart.
 */
#include "http/static_files.h"

#include <fstream>
#include <map>
#include <sstream>

#include "http/request_line.h"
#include "pantrova/security_policy/content_security_policy.h"

namespace pantrova::cloud::http {
namespace {

namespace bhttp = beast::http;

std::string contentTypeOf(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".json", "application/json"}, {".wasm", "application/wasm"}, {".svg", "image/svg+xml"},
      {".png", "image/png"}, {".jpg", "image/jpeg"}, {".ico", "image/x-icon"},
      {".woff", "font/woff"}, {".woff2", "font/woff2"}, {".txt", "text/plain; charset=utf-8"},
      {".webmanifest", "application/manifest+json"}, {".map", "application/json"}};
  // The lookup is case-sensitive: ".png" is found, ".PNG" falls back to the octet-stream type.
  auto found = types.find(file.extension().string());
  return found == types.end() ? "application/octet-stream" : found->second;
}

// Segments only, no "." or ".." and no hidden files: nothing outside the root.
std::optional<std::filesystem::path> safeRelative(const std::string& decodedPath) {
  std::filesystem::path relative;
  for (const auto& segment : splitPath(decodedPath)) {
    // front() needs a non-empty segment, which splitPath guarantees. A backslash is refused
    // because Windows treats it as a separator, so one segment could hide several.
    if (segment.front() == '.' || segment.find('\\') != std::string::npos) return std::nullopt;
    relative /= segment;
  }
  return relative;
}

BeastResponse answer(const BeastRequest& request, bhttp::status status, std::string body, std::string type) {
  BeastResponse response{status, request.version()};
  response.set(bhttp::field::content_type, type);
  response.set("Content-Security-Policy", std::string(security_policy::kContentSecurityPolicy));
  response.set("X-Content-Type-Options", "nosniff");
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload reports a failure as false instead of throwing; directories and
  // missing files end here too.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

BeastResponse StaticFiles::serve(const BeastRequest& request, const std::string& decodedPath) const {
  auto notFoundPage = [&] { return answer(request, bhttp::status::not_found, "Not found", "text/plain; charset=utf-8"); };
  auto relative = safeRelative(decodedPath);
  if (!relative) return notFoundPage();
  // "/" and "/tables/12" get index.html, while "/assets/app.js" names a file and is a 404 when
  // that is missing.
  bool isRoute = relative->empty() || !relative->has_extension();
  auto file = isRoute ? root_ / "index.html" : root_ / *relative;
  auto content = readFile(file);
  if (!content) return notFoundPage();
  auto response = answer(request, bhttp::status::ok, std::move(*content), contentTypeOf(file));
  // The entry page must be fetched fresh to pick up a new build; hashed assets may be kept.
  response.set(bhttp::field::cache_control, isRoute ? "no-cache" : "public, max-age=3600");
  // Cleared after answer() has set Content-Length, so a HEAD answer still states the file's size.
  if (request.method() == bhttp::verb::head) response.body().clear();
  return response;
}

}  // namespace pantrova::cloud::http
