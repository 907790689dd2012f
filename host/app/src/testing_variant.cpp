// The test build: PANTROVA_TEST_PAGE_DIR serves test pages beside the embedded
// assets (under the same security policy), PANTROVA_TEST_PAGE ("/page.html?x=1")
// is where the main window opens, the page's console goes to stdout, and
// test_answer_late answers after the page gave up on it; PANTROVA_TEST_PRINT_DIR
// makes the print dialog print into that folder by itself.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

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

// A command that answers long after the page's time limit for it.
void addLateCommand(CommandRegistry& registry) {
  registry.add({.name = "test_answer_late",
                .args = {},
                .handler =
                    [](const CommandArgs&) {
                      std::this_thread::sleep_for(std::chrono::seconds(10));
                      return CommandAnswer::success("late");
                    },
                .answerWithin = std::chrono::seconds(2)});
}

}  // namespace

HostVariant hostVariant(const HostConfig& config) {
  HostVariant variant{"/" + config.mainWindow.content, true, nullptr, addLateCommand};
  if (const char* page = std::getenv("PANTROVA_TEST_PAGE"); page != nullptr && page[0] == '/') {
    variant.startPath = page;
  }
  if (const char* folder = std::getenv("PANTROVA_TEST_PAGE_DIR"); folder != nullptr && folder[0] != '\0') {
    variant.pageOverride = [root = std::filesystem::path(folder)](std::string_view path) {
      return testPageFile(root, path);
    };
  }
  if (const char* folder = std::getenv("PANTROVA_TEST_PRINT_DIR"); folder != nullptr && folder[0] != '\0') {
    variant.printFolder = folder;
  }
  return variant;
}

}  // namespace pantrova::host
