#include "commands/window_request.h"

#include <gtest/gtest.h>

namespace pantrova::host {
namespace {

using nlohmann::json;

json displayRequest() {
  return {{"label", "cds"},     {"url", "index.html?view=cds"}, {"title", "Pantrova · Customer Display"},
          {"x", 1366},          {"y", 0},                      {"width", 1280},
          {"height", 800},      {"centred", false},            {"fullscreen", true},
          {"decorations", false}, {"focus", false},            {"resizable", true}};
}

std::variant<WindowRequest, std::string> read(const json& args) { return readWindowRequest(CommandArgs(args)); }

TEST(WindowRequest, ReadsThePlacementAsGiven) {
  const auto request = read(displayRequest());
  ASSERT_TRUE(std::holds_alternative<WindowRequest>(request)) << std::get<std::string>(request);
  const auto& window = std::get<WindowRequest>(request);
  EXPECT_EQ(window.label, "cds");
  EXPECT_EQ(window.page, "index.html?view=cds");
  EXPECT_EQ(window.title, "Pantrova · Customer Display");
  EXPECT_EQ(std::make_tuple(window.x, window.y, window.width, window.height), std::make_tuple(1366, 0, 1280, 800));
  EXPECT_FALSE(window.centred);
  EXPECT_TRUE(window.fullscreen);
  EXPECT_FALSE(window.decorations);
  EXPECT_FALSE(window.focus);
  EXPECT_TRUE(window.resizable);
}

TEST(WindowRequest, KeepsWindowsOnTheAppsOwnPages) {
  struct Case {
    json url;
    std::string page;  // empty: refused
  };
  const Case cases[] = {
      {"index.html?view=cds", "index.html?view=cds"},
      {"/index.html?view=cds", "index.html?view=cds"},
      {"cds", "cds"},
      {"index.html?next=https://example.com", "index.html?next=https://example.com"},
      {"https://example.com/index.html", ""},
      {"javascript:alert(1)", ""},
      {"pantrova://localhost/index.html", ""},
      {"//example.com/index.html", ""},
      {"/\\example.com", ""},
      {"index.html\n", ""},
      {"", ""},
      {"/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.dump());
    json args = displayRequest();
    args["url"] = c.url;
    const auto request = read(args);
    if (c.page.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(request));
      EXPECT_EQ(std::get<std::string>(request),
                "The window address \"" + c.url.get<std::string>() + "\" is not a page of the app");
    } else {
      ASSERT_TRUE(std::holds_alternative<WindowRequest>(request)) << std::get<std::string>(request);
      EXPECT_EQ(std::get<WindowRequest>(request).page, c.page);
    }
  }
}

TEST(WindowRequest, RefusesWhatNoWindowCanBe) {
  struct Case {
    const char* key;
    json value;
    std::string fault;  // empty: accepted
  };
  const Case cases[] = {
      {"label", "", "A window needs a label"},
      {"title", "", "A window needs a title"},
      {"x", -1920, ""},  // a monitor left of the main one
      {"y", 0.5, "A window's position must be whole pixels on the screen"},
      {"x", 1e12, "A window's position must be whole pixels on the screen"},
      {"width", 0, "A window cannot be 0 × 800 pixels"},
      {"height", 0, "A window cannot be 1280 × 0 pixels"},
      {"width", 16384, ""},
      {"width", 16385, "A window cannot be 16385 × 800 pixels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value.dump());
    json args = displayRequest();
    args[c.key] = c.value;
    const auto request = read(args);
    if (c.fault.empty()) {
      EXPECT_TRUE(std::holds_alternative<WindowRequest>(request));
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(request));
      EXPECT_EQ(std::get<std::string>(request), c.fault);
    }
  }
}

}  // namespace
}  // namespace pantrova::host
