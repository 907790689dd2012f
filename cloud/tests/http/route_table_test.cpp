/*
 * Checks the two steps that turn a request target into a handler, without a running service. The
 * route table matches a method and path against patterns and collects the parameters; the URL
 * parser splits a target into path and query and decodes its escapes.
 */
#include <gtest/gtest.h>

#include "http/url.h"
#include "kernel/route_table.h"

namespace pantrova::cloud::http {
namespace {

// Captures the name by value, so the handler does not depend on the caller's string.
kernel::Handler named(const std::string& name) {
  return [name](kernel::Call&) { return Response::json(name); };
}

TEST(RouteTable, MatchesSegmentsPreferringLiteralsOverParameters) {
  kernel::RouteTable routes;
  // Added before the literal "/orders/running" on purpose: if the first match won, that path would
  // come back with orderId = "running" instead of no parameters.
  routes.add(Method::Get, "/orders/{orderId}", kernel::Access::Staff, named("get"));
  routes.add(Method::Get, "/orders/running", kernel::Access::Staff, named("running"));
  routes.add(Method::Post, "/orders/{orderId}/items/{itemId}/cancel", kernel::Access::Staff, named("cancel"));
  struct Case {
    Method method;
    const char* path;
    bool found;
    // Tells a wrong method from an unknown path: DELETE on /orders/o-1 finds no route, but the
    // path is known.
    bool pathKnown;
    std::map<std::string, std::string> params;
  } cases[] = {
      {Method::Get, "/orders/o-1", true, true, {{"orderId", "o-1"}}},
      {Method::Get, "/orders/running", true, true, {}},
      {Method::Post, "/orders/o-1/items/i-9/cancel", true, true, {{"orderId", "o-1"}, {"itemId", "i-9"}}},
      {Method::Delete, "/orders/o-1", false, true, {}},
      {Method::Get, "/orders", false, false, {}},
      {Method::Get, "/orders/o-1/extra", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto match = routes.match(c.method, c.path);
    EXPECT_EQ(match.route != nullptr, c.found);
    EXPECT_EQ(match.pathKnown, c.pathKnown);
    if (match.route) {
      EXPECT_EQ(match.params, c.params);
    }
  }
  EXPECT_THROW(routes.add(Method::Get, "/orders/running", kernel::Access::Staff, named("again")), std::logic_error);
}

TEST(Url, SplitsAndDecodesTargets) {
  // Splitting comes before decoding, so the %26 in q becomes "&" inside the value rather than
  // starting a new pair.
  auto target = parseTarget("/api/v1/invoices?businessDate=2025-01-31&limit=200&q=a+b%26c&flag");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->path, "/api/v1/invoices");
  EXPECT_EQ(target->query.find("businessDate")->second, "2025-01-31");
  EXPECT_EQ(target->query.find("q")->second, "a b&c");
  EXPECT_EQ(target->query.find("flag")->second, "");
  // A cut-off escape, non-hex digits and an encoded NUL each reject the whole target, in the query
  // as well.
  for (const char* bad : {"/a%2", "/a%zz", "/a%00b", "/x?y=%G1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parseTarget(bad));
  }
}

}  // namespace
}  // namespace pantrova::cloud::http
