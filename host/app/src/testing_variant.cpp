// The test build: PANTROVA_TEST_PAGE_DIR serves test pages beside the embedded
// assets (under the same security policy), PANTROVA_TEST_PAGE ("/page.html?x=1")
// is where the main window opens, and the page's console goes to stdout.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "assets/request_path.h"
#include "content_types.h"
#include "host_variant.h"

namespace pantrova::host {

namespace {

std::optional<AssetResponse> testPageFile(const std::filesystem::path& folder, std::string_view requestPath) {
  const auto path = normaliseRequestPath(requestPath);
  if (!path || *path == "/") return std::nullopt;
  std::ifstream in(folder / path->substr(1), std::ios::binary);
  if (!in) return std::nullopt;
  std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return fileResponse(packer::contentTypeFor(*path), std::move(body));
}

}  // namespace

HostVariant hostVariant(const HostConfig& config) {
  HostVariant variant{"/" + config.mainWindow.content, true, nullptr};
  if (const char* page = std::getenv("PANTROVA_TEST_PAGE"); page != nullptr && page[0] == '/') {
    variant.startPath = page;
  }
  if (const char* folder = std::getenv("PANTROVA_TEST_PAGE_DIR"); folder != nullptr && folder[0] != '\0') {
    variant.pageOverride = [root = std::filesystem::path(folder)](std::string_view path) {
      return testPageFile(root, path);
    };
  }
  return variant;
}

}  // namespace pantrova::host
