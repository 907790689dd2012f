// Which route a method and path reach, how bodies are read as JSON, and the
// bytes of an answer.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "pantrova/hub/http_reply.h"
#include "routes.h"

namespace pantrova::hub::internal {
namespace {

// Pins three pure steps of the hub's HTTP handling without a socket: matchRoute turns a method and
// path into a route kind and an id, parseBody turns a body into a JSON value or an error, and
// replyHead, reasonPhrase and replyBody give the text of an answer. The tests share no state and
// can run in any order. The table-driven ones label each row with SCOPED_TRACE, so a failure names
// the input that caused it, and a new rule is usually one more row.
TEST(TransportRoutes, PathsMatchSegmentBySegment) {
  // The longest order id that still matches; the table appends one more letter to reach 61
  // characters and expects NotFound. With the 7-character row refused and "ord_0001" accepted,
  // order ids run from 8 to 60 characters.
  const std::string id60(60, 'a');
  // Ticket ids have their own, higher limit: 130 characters match and 131 do not. Upper-case
  // letters also show that an id's case is accepted and kept.
  const std::string id130(130, 'T');
  struct Case {
    std::string method;
    std::string path;
    RouteKind kind;
    // Empty for routes that carry no id and for every NotFound row, so a refused id must not be
    // left behind in the match.
    std::string id;
  } cases[] = {
      {"GET", "/hub/health", RouteKind::Health, ""},
      {"GET", "//hub/health", RouteKind::NotFound, ""},  // the probe's path is exact
      {"GET", "/hub/Health", RouteKind::NotFound, ""},
      {"POST", "/hub/health", RouteKind::NotFound, ""},
      {"GET", "/hub/state", RouteKind::State, ""},
      {"GET", "///hub/state", RouteKind::State, ""},  // every leading slash goes
      {"GET", "hub/state", RouteKind::State, ""},
      {"GET", "/hub/state/", RouteKind::NotFound, ""},
      {"GET", "/hub//state", RouteKind::NotFound, ""},
      {"GET", "/hub/state/x", RouteKind::NotFound, ""},
      {"PUT", "/hub/state", RouteKind::NotFound, ""},
      {"get", "/hub/state", RouteKind::NotFound, ""},
      {"GET", "/hub/changes", RouteKind::Changes, ""},
      {"PUT", "/hub/orders/ord_0001", RouteKind::PutOrder, "ord_0001"},
      {"PUT", "/hub/orders/ord-001", RouteKind::NotFound, ""},  // 7 characters
      {"PUT", "/hub/orders/" + id60, RouteKind::PutOrder, id60},
      {"PUT", "/hub/orders/" + id60 + "a", RouteKind::NotFound, ""},
      {"PUT", "/hub/orders/ord.0001", RouteKind::NotFound, ""},
      {"PUT", "/hub/orders/ord_0001/", RouteKind::NotFound, ""},
      {"PUT", "/hub/orders/", RouteKind::NotFound, ""},
      {"POST", "/hub/orders/ord_0001", RouteKind::NotFound, ""},
      {"POST", "/hub/tickets/kot-1_main/status", RouteKind::TicketStatus, "kot-1_main"},
      {"POST", "/hub/tickets/" + id130 + "/status", RouteKind::TicketStatus, id130},
      {"POST", "/hub/tickets/" + id130 + "T/status", RouteKind::NotFound, ""},
      {"POST", "/hub/tickets/kot1_ma/status", RouteKind::NotFound, ""},
      {"POST", "/hub/tickets/kot-1_main/status/", RouteKind::NotFound, ""},
      {"POST", "/hub/tickets/kot-1_main", RouteKind::NotFound, ""},
      {"POST", "/hub/reset", RouteKind::Reset, ""},
      {"GET", "/hub/reset", RouteKind::NotFound, ""},
      {"GET", "/hub", RouteKind::NotFound, ""},
      {"GET", "/", RouteKind::NotFound, ""},
      {"GET", "", RouteKind::NotFound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    const RouteMatch match = matchRoute(c.method, c.path);
    EXPECT_EQ(match.kind, c.kind);
    // Checked on refused paths too: "/hub/orders/ord_0001/" must give an empty id although its
    // third segment alone would be valid.
    EXPECT_EQ(match.id, c.id);
  }
}

// An empty body reads as JSON null, while a body of two spaces is an error: only a body of no
// bytes at all gets the special treatment. White space around a value is fine, but a second value
// after it is not.
TEST(TransportRoutes, BodyMustBeExactlyOneJsonValue) {
  struct Case {
    std::string body;
    bool read;
    // Compared only when `read` is true; the nullptr in the failing rows is a filler.
    Json value;
  } cases[] = {
      {"", true, nullptr},
      {" {\"a\":1} \r\n", true, Json{{"a", 1}}},
      {"[1,2]", true, Json::array({1, 2})},
      {"\"text\"", true, "text"},
      {"  ", false, nullptr},
      {"{} {}", false, nullptr},
      {"{\"a\":1", false, nullptr},
      {"nul", false, nullptr},
      {"{\"a\":\"\xFF\"}", false, nullptr},  // JSON text is UTF-8
      {"\xEF\xBB\xBF{}", false, nullptr},     // a byte-order mark is not white space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto parsed = parseBody(c.body);
    if (c.read) {
      // ASSERT rather than EXPECT, because std::get on the wrong alternative throws. It leaves the
      // whole test, so the rows after a failing one do not run.
      ASSERT_TRUE(std::holds_alternative<Json>(parsed));
      EXPECT_EQ(std::get<Json>(parsed), c.value);
    } else {
      ASSERT_TRUE(std::holds_alternative<HubError>(parsed));
      EXPECT_EQ(std::get<HubError>(parsed).status, 400);
      // One fixed sentence for every kind of bad body, whether truncated, doubled or wrongly
      // encoded; the parser's own details do not reach the client.
      EXPECT_EQ(std::get<HubError>(parsed).message, "The request is not valid JSON");
    }
  }
}

TEST(TransportReply, HeadCarriesTheFixedHeadersInOrder) {
  // The second argument is the body's length in bytes and comes out as Content-Length. Comparing
  // the whole head as one string also fixes the header order, the CRLF line ends and the empty
  // line that separates head from body.
  EXPECT_EQ(replyHead(409, 7),
            "HTTP/1.1 409 Conflict\r\n"
            "Content-Type: application/json\r\n"
            "Content-Length: 7\r\n"
            "Connection: close\r\n"
            "Cache-Control: no-store\r\n"
            "Access-Control-Allow-Origin: *\r\n"
            "Access-Control-Allow-Headers: content-type, x-hub-ts, x-hub-sig\r\n"
            "Access-Control-Allow-Methods: GET, PUT, POST, OPTIONS\r\n"
            "Access-Control-Allow-Private-Network: true\r\n"
            "\r\n");
}

// 500 and 507 both expect the plain "Error", the wording for a status without a phrase of its own
// here.
TEST(TransportReply, EveryStatusHasItsReason) {
  struct Case {
    std::uint16_t status;
    const char* reason;
  } cases[] = {{200, "OK"},          {204, "No Content"},        {400, "Bad Request"},
               {401, "Unauthorized"}, {404, "Not Found"},         {409, "Conflict"},
               {413, "Payload Too Large"}, {503, "Service Unavailable"}, {507, "Error"}, {500, "Error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(reasonPhrase(c.status), c.reason);
  }
}

TEST(TransportReply, ErrorEnvelopeHasCurrentOnlyWhenGiven) {
  EXPECT_EQ(replyBody(HubReply::error({404, "Not found", std::nullopt})), R"({"error":{"message":"Not found"}})");
  // The third member becomes "current" inside the error object, next to the message, so a client
  // that lost a conflict gets the hub's version along with the refusal.
  const HubReply conflict = HubReply::error({409, "Someone changed this order; load it again", Json{{"version", 3}}});
  EXPECT_EQ(conflict.status(), 409);
  EXPECT_EQ(replyBody(conflict),
            R"({"error":{"message":"Someone changed this order; load it again","current":{"version":3}}})");
  // A null current is still a current.
  EXPECT_EQ(replyBody(HubReply::error({409, "m", Json(nullptr)})), R"({"error":{"message":"m","current":null}})");
}

// HubReply::body implies 200, an error takes its status from the HubError, and statusOnly yields
// an empty body even for 503, with no error envelope.
TEST(TransportReply, StatusAndBodyOfEachKindOfReply) {
  const struct {
    const char* name;
    HubReply reply;
    std::uint16_t status;
    const char* body;
  } cases[] = {
      {"a body", HubReply::body(R"({"ok":true})"), 200, R"({"ok":true})"},
      {"an error", HubReply::error({413, "Too large", std::nullopt}), 413, R"({"error":{"message":"Too large"}})"},
      {"the preflight", HubReply::statusOnly(204), 204, ""},
      {"the full hub", HubReply::statusOnly(503), 503, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.reply.status(), c.status);
    EXPECT_EQ(replyBody(c.reply), c.body);
  }
}

}  // namespace
}  // namespace pantrova::hub::internal
