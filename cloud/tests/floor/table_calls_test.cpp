// Guests' table calls: raised by a paired guest device, handled by counters.
#include <chrono>

#include <gtest/gtest.h>

#include "orders/order_calls.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Raises a call from a guest's tablet and follows it through OPEN, ACKNOWLEDGED and RESOLVED as a
// counter sees it, then tries calls that must be refused. The tablet uses raw requests with just
// its device token, while the counter goes through its signed-in session. The table.call event and
// the list of open calls are both checked, since a counter can learn of a call either way.
class TableCalls : public SharedCloud {
 protected:
  static bool isOpen(SignedInTerminal& counter, const json& call) {
    // The loop binds to the body member of a temporary result, which the language then keeps alive
    // until the loop ends.
    for (const auto& open : counter.get("/table-calls?status=OPEN").body) {
      if (open["id"] == call["id"]) return true;
    }
    return false;
  }
};

TEST_F(TableCalls, ACallIsAnnouncedListedAcknowledgedAndResolved) {
  SignedInTerminal counter(cloud());
  SignedInTerminal guestTablet(cloud());
  WsClient socket(cloud().port(), counter.accessToken, counter.outletId);
  ASSERT_TRUE(socket.readType("hello", 10s));

  // Raw requests need the full /api/v1 path, which the counter's own calls leave out.
  const auto raised = guestTablet.http().request("POST", "/api/v1/table-calls", {{"tableCode", "B2"}, {"callType", "WATER"}},
                                                 {{"X-Device-Token", guestTablet.deviceToken}});
  ASSERT_EQ(raised.status, 201) << raised.text;
  const json call = raised.body;
  EXPECT_EQ(call["status"], "OPEN");
  EXPECT_EQ(call["tableCode"], "B2");
  EXPECT_EQ(call["callType"], "WATER");
  EXPECT_TRUE(call["createdAt"].is_string());

  const auto event = socket.readType("table.call", 10s);
  ASSERT_TRUE(event);
  EXPECT_EQ((*event)["payload"]["id"], call["id"]);
  EXPECT_EQ((*event)["payload"]["status"], "OPEN");
  EXPECT_TRUE(isOpen(counter, call));

  const std::string path = "/table-calls/" + call["id"].get<std::string>();
  const auto acknowledged = counter.post(path + "/acknowledge");
  ASSERT_EQ(acknowledged.status, 200) << acknowledged.text;
  EXPECT_EQ(acknowledged.body["status"], "ACKNOWLEDGED");
  EXPECT_FALSE(isOpen(counter, call));
  EXPECT_EQ(counter.post(path + "/resolve").body["status"], "RESOLVED");
  // Another counter pressing "On it" afterwards learns it was handled.
  EXPECT_EQ(counter.post(path + "/acknowledge").errorCode(), "STALE_VERSION");
  EXPECT_EQ(counter.post("/table-calls/call-unknown1/resolve").status, 404);
}

TEST_F(TableCalls, RefusedCalls) {
  SignedInTerminal tablet(cloud());
  struct Case {
    const char* name;
    json body;
    Headers headers;
    int status;
  };
  const Headers device = {{"X-Device-Token", tablet.deviceToken}};
  // One thing is wrong per row, so the status can be traced to it: a malformed call gives 400, a
  // table that does not exist 404, and a valid call without a token 401.
  const Case cases[] = {
      {"unknown call type", {{"tableCode", "B2"}, {"callType", "DESSERT"}}, device, 400},
      {"no table or room", {{"callType", "BILL"}}, device, 400},
      {"unknown table", {{"tableCode", "Z9"}, {"callType", "BILL"}}, device, 404},
      {"no device token", {{"tableCode", "B2"}, {"callType", "BILL"}}, {}, 401},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tablet.http().request("POST", "/api/v1/table-calls", c.body, c.headers).status, c.status);
  }
}

}  // namespace
}  // namespace pantrova::cloud::testing
