/*
 * Checks what the host answers to asset requests: status, content type, body and the two security
 * headers. One table sends good, not-found and damaged-entry requests through the same assertions,
 * so an error answer that drops a header fails just as a page would. A second test takes the
 * policy text apart into sets and compares them with a written-out list, so a change to the policy
 * needs a matching change here.
 */
#include "assets/asset_response.h"

#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "asset_fixture.h"
#include "pantrova/security_policy/content_security_policy.h"

namespace pantrova::host {
namespace {

// Gives an empty string when the header is absent, so a missing header shows up as a failed
// comparison. Names must match exactly, case included.
std::string headerOf(const AssetResponse& response, std::string_view name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return {};
}

TEST_F(SmallTable, EveryResponseCarriesTheSecurityPolicy) {
  const auto list = entries();
  const AssetTable table(list);
  auto damagedList = entries();
  // One byte off is enough: the recorded size no longer agrees with the entry's content, and the
  // request for "/" must end in 500.
  damagedList[0].rawSize += 1;
  const AssetTable damaged(damagedList);
  struct Case {
    const char* name;
    AssetResponse response;
    int status;
    const char* contentType;
  };
  const Case cases[] = {
      {"entry page", respondToAssetRequest(table, "localhost", "/"), 200, "text/html; charset=utf-8"},
      {"route", respondToAssetRequest(table, "localhost", "/floor"), 200, "text/html; charset=utf-8"},
      {"engine", respondToAssetRequest(table, "localhost", "/assets/engine-9c.wasm"), 200, "application/wasm"},
      {"missing file", respondToAssetRequest(table, "localhost", "/assets/gone.js"), 404, "text/plain; charset=utf-8"},
      {"another host", respondToAssetRequest(table, "example.com", "/index.html"), 404, "text/plain; charset=utf-8"},
      {"damaged entry", respondToAssetRequest(damaged, "localhost", "/"), 500, "text/plain; charset=utf-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.response.status, c.status);
    EXPECT_EQ(c.response.contentType, c.contentType);
    EXPECT_EQ(headerOf(c.response, "Content-Security-Policy"), security_policy::kContentSecurityPolicy);
    EXPECT_EQ(headerOf(c.response, "X-Content-Type-Options"), "nosniff");
  }
  EXPECT_EQ(cases[1].response.body, "<div id=\"root\"></div>");
}

// The policy as directive → sources, so a reordering is no failure but a lost source is.
std::map<std::string, std::set<std::string>> directives(std::string_view policy) {
  std::map<std::string, std::set<std::string>> parsed;
  // Splitting at ";" and then at white space turns "font-src 'self' data:" into font-src with two
  // sources. A directive without sources leaves no entry, and a repeated source counts once.
  std::stringstream rules{std::string(policy)};
  std::string rule;
  while (std::getline(rules, rule, ';')) {
    std::stringstream words(rule);
    std::string name, source;
    words >> name;
    while (words >> source) parsed[name].insert(source);
  }
  return parsed;
}

TEST(ContentSecurityPolicy, AllowsTheEngineAndTheCounterConnectionsOnly) {
  const std::map<std::string, std::set<std::string>> expected = {
      {"default-src", {"'self'"}},
      {"script-src", {"'self'", "'wasm-unsafe-eval'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"img-src", {"'self'", "data:", "blob:", "http:", "https:"}},
      {"font-src", {"'self'", "data:"}},
      {"connect-src", {"'self'", "pantrova://localhost", "http:", "https:", "ws:", "wss:"}},
      {"frame-src", {"'self'"}},
      {"object-src", {"'none'"}},
  };
  // Equality works both ways: a source added to the policy fails here just like one taken away.
  EXPECT_EQ(directives(security_policy::kContentSecurityPolicy), expected);
}

}  // namespace
}  // namespace pantrova::host
