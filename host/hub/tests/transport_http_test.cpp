// The hub over real loopback sockets: preflight, the health probe, the
// signature, the routes with the real store, sizes, and the device count.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "pantrova/hub/transport_limits.h"
#include "transport_client.h"

namespace pantrova::hub::testing {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// Expected when the timestamp is missing, unreadable or more than 300 000 ms away from the hub's
// clock. The hub looks at the timestamp before the signature, so a request with neither gets this
// message.
constexpr char kClockOff[] = "The device clock is off, or the request is old";
// Expected once the timestamp has passed but the signature is missing, of the wrong length or does
// not match.
constexpr char kNotADevice[] = "Not a device of this outlet";

// GoogleTest builds the fixture anew for each test, so no test sees orders, sequence numbers or
// devices left by another. A test that needs a hub in a different state builds its own RunningHub
// beside this one.
class HubOverLoopback : public ::testing::Test {
 protected:
  // Each call opens its own connection and blocks until the answer is complete, so calls in a row
  // reach the hub strictly one after the other.
  HttpAnswer send(const std::string& request) { return exchange(hub.port(), request); }
  json health() { return json::parse(send(plainRequest("GET", "/hub/health")).body); }

  // Built with kLanKey, the same key a default Signing uses, so signedRequest without further
  // arguments passes here.
  RunningHub hub;
};

TEST_F(HubOverLoopback, PreflightOnAnyPathAnswers204WithCors) {
  // An empty key leaves this hub unset. Signed routes on such a hub answer 503, so a 204 from it
  // shows that a preflight is answered before the key is needed.
  RunningHub unset("");
  // The targets are a real route, an order id too short for its route, an unknown path with a
  // query, and the bare "*" that OPTIONS allows. None of them may change the answer.
  for (const char* target : {"/hub/state", "/hub/orders/abc", "/anything/else?x=1", "*"}) {
    for (RunningHub* which : {&hub, &unset}) {
      SCOPED_TRACE(target);
      const HttpAnswer answer = exchange(which->port(), plainRequest("OPTIONS", target));
      EXPECT_EQ(answer.head.substr(0, answer.head.find("\r\n")), "HTTP/1.1 204 No Content");
      EXPECT_EQ(answer.headerValue("Content-Length"), "0");
      EXPECT_EQ(answer.headerValue("Access-Control-Allow-Origin"), "*");
      // Browsers send a cross-origin request with custom headers only if the preflight names them,
      // so a renamed signature header must change here as well.
      EXPECT_EQ(answer.headerValue("Access-Control-Allow-Headers"), "content-type, x-hub-ts, x-hub-sig");
      EXPECT_EQ(answer.headerValue("Access-Control-Allow-Methods"), "GET, PUT, POST, OPTIONS");
      // Browsers that guard private networks ask for this header before a page from a public
      // origin may reach a LAN address.
      EXPECT_EQ(answer.headerValue("Access-Control-Allow-Private-Network"), "true");
      EXPECT_EQ(answer.body, "");
      EXPECT_TRUE(answer.closed);
    }
  }
}

TEST_F(HubOverLoopback, HealthRecordNeedsNoSignature) {
  (void)hub.store().putOrder("order-0001", json{{"tableId", "t1"}});
  // The probe's route is matched without the query, so "?x=1" must give the same record.
  for (const char* target : {"/hub/health", "/hub/health?x=1"}) {
    SCOPED_TRACE(target);
    const HttpAnswer answer = send(plainRequest("GET", target));
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.headerValue("Content-Type"), "application/json");
    EXPECT_EQ(answer.headerValue("Content-Length"), std::to_string(answer.body.size()));
    // The whole object is compared, so a field added to or dropped from the record fails here. The
    // count of devices stays 0 because the client connects over loopback.
    EXPECT_EQ(json::parse(answer.body),
              (json{{"ok", true}, {"app", "pantrova-hub"}, {"outletId", kOutletId}, {"ready", true},
                    {"seq", 1}, {"devices", 0}}));  // one change so far
  }
}

// The table sends the same faulty request unsigned and signed: "/hub/Health" gives 401 without a
// signature and 404 with one, and a broken JSON body gives 401 and then 400. That order keeps an
// unsigned caller from learning which routes exist or having its body parsed.
TEST_F(HubOverLoopback, SignatureIsCheckedBeforeTheRouteAndTheBody) {
  struct Case {
    const char* name;
    std::string request;
    int status;
    // The message tells which layer refused. "kot1_ma" fails in the route with "Not found", while
    // "kot1_main" fits the route and gets "Ticket not found" from the store. An empty message
    // means that no error envelope is expected.
    const char* message;
  } cases[] = {
      {"path of other case, unsigned", plainRequest("GET", "/hub/Health"), 401, kClockOff},
      {"path of other case, signed", signedRequest("GET", "/hub/Health"), 404, "Not found"},
      {"POST on the probe's path", signedRequest("POST", "/hub/health"), 404, "Not found"},
      {"short order id, unsigned", plainRequest("PUT", "/hub/orders/abc", "{}"), 401, kClockOff},
      {"short order id, signed", signedRequest("PUT", "/hub/orders/abc", "{}"), 404, "Not found"},
      {"trailing slash", signedRequest("GET", "/hub/state/"), 404, "Not found"},
      {"doubled leading slash", signedRequest("GET", "//hub/state"), 200, ""},
      {"unknown method", signedRequest("DELETE", "/hub/state"), 404, "Not found"},
      {"short ticket id", signedRequest("POST", "/hub/tickets/kot1_ma/status", R"({"status":"NEW"})"), 404,
       "Not found"},
      {"ticket id the store lacks", signedRequest("POST", "/hub/tickets/kot1_main/status", R"({"status":"NEW"})"),
       404, "Ticket not found"},
      {"body not JSON", signedRequest("PUT", "/hub/orders/order-0001", "{not json"), 400,
       "The request is not valid JSON"},
      {"body not JSON, unsigned", plainRequest("PUT", "/hub/orders/order-0001", "{not json"), 401, kClockOff},
      {"two JSON values", signedRequest("PUT", "/hub/orders/order-0001", "{} {}"), 400,
       "The request is not valid JSON"},
      {"empty body is null", signedRequest("PUT", "/hub/orders/order-0001"), 400, "An order is needed"},
      {"GET ignores its body", signedRequest("GET", "/hub/state", "{not json"), 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpAnswer answer = send(c.request);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.errorMessage(), c.message);
  }
}

TEST_F(HubOverLoopback, SignatureVariants) {
  // The hub accepts a leading plus but checks the signature against the plain decimal number. A
  // client that sends "+1735140900000" must therefore sign "1735140900000"; signing the text with
  // the plus gives 401.
  const std::string plus = "+" + std::to_string(kHubNowMs);
  // A valid timestamp on its own gets a request past the clock check, so the cases that use it
  // fail on the signature and not on the time.
  const std::string tsOnly = "x-hub-ts: " + std::to_string(kHubNowMs) + "\r\n";
  // The window includes its ends: 300 000 ms off in either direction passes and 300 001 does not.
  // The test clock stands still at kHubNowMs, so these edges are exact however slowly the test
  // runs. For /hub/changes the signed path holds `after` but not `wait`, which is why both orders
  // of the query pass and a signature that covers `wait` fails.
  struct Case {
    const char* name;
    std::string request;
    int status;
    const char* message;
  } cases[] = {
      {"as a device signs", signedRequest("GET", "/hub/state"), 200, ""},
      {"upper-case hexadecimal", signedRequest("GET", "/hub/state", "", {.upperCaseHex = true}), 200, ""},
      {"plus sign, signed without it", signedRequest("GET", "/hub/state", "", {.timestampText = plus}), 200, ""},
      {"plus sign, signed with it",
       signedRequest("GET", "/hub/state", "", {.timestampText = plus, .signedTimestamp = plus}), 401, kNotADevice},
      {"300 000 ms ahead", signedRequest("GET", "/hub/state", "", {.timestampMs = kHubNowMs + 300000}), 200, ""},
      {"300 000 ms behind", signedRequest("GET", "/hub/state", "", {.timestampMs = kHubNowMs - 300000}), 200, ""},
      {"300 001 ms ahead", signedRequest("GET", "/hub/state", "", {.timestampMs = kHubNowMs + 300001}), 401,
       kClockOff},
      {"300 001 ms behind", signedRequest("GET", "/hub/state", "", {.timestampMs = kHubNowMs - 300001}), 401,
       kClockOff},
      {"unreadable timestamp", signedRequest("GET", "/hub/state", "", {.timestampText = "soon"}), 401, kClockOff},
      {"another key", signedRequest("GET", "/hub/state", "", {.key = "lan-key-of-outlet-8"}), 401, kNotADevice},
      {"no signature", plainRequest("GET", "/hub/state", "", tsOnly), 401, kNotADevice},
      {"signature of 31 bytes", plainRequest("GET", "/hub/state", "", tsOnly + "x-hub-sig: " + std::string(62, 'a') + "\r\n"),
       401, kNotADevice},
      {"after then wait", signedRequest("GET", "/hub/changes?after=0&wait=0"), 200, ""},
      {"wait then after", signedRequest("GET", "/hub/changes?wait=0&after=0"), 200, ""},
      {"wait signed too", signedRequest("GET", "/hub/changes?wait=0&after=0", "", {.signedPath = "/hub/changes?wait=0&after=0"}),
       401, kNotADevice},
      {"body other than the signed one",
       signedRequest("PUT", "/hub/orders/order-0001", R"({"note":"b"})", {.signedBody = R"({"note":"a"})"}), 401,
       kNotADevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpAnswer answer = send(c.request);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.errorMessage(), c.message);
  }
}

TEST_F(HubOverLoopback, SignedRoutesWaitForTheKeyAndFollowItsChanges) {
  RunningHub unset("");
  // The signature is correct for kLanKey, so the 503 comes from the hub having no key and not from
  // a bad request.
  const HttpAnswer early = exchange(unset.port(), signedRequest("GET", "/hub/state"));
  EXPECT_EQ(early.status, 503);
  EXPECT_EQ(early.errorMessage(), "The hub is not set up yet: open the counter once while online");
  // The probe still answers on an unset hub; `ready` is how a caller sees that the key is missing.
  EXPECT_EQ(json::parse(exchange(unset.port(), plainRequest("GET", "/hub/health")).body)["ready"], false);

  (void)unset.store().start(kOutletId, kLanKey);
  // The running server picks up the key given to the store, with no restart and no new listener.
  EXPECT_EQ(exchange(unset.port(), signedRequest("GET", "/hub/state")).status, 200);
  (void)unset.store().start(kOutletId, "a-newer-key-of-outlet-7");
  // A second start() replaces the key at once. The default Signing still uses kLanKey, which no
  // longer matches, and the next request passes with the newer key.
  EXPECT_EQ(exchange(unset.port(), signedRequest("GET", "/hub/state")).status, 401);
  EXPECT_EQ(exchange(unset.port(), signedRequest("GET", "/hub/state", "", {.key = "a-newer-key-of-outlet-7"})).status,
            200);
}

TEST_F(HubOverLoopback, StoreOperationsTravelThroughTheirRoutes) {
  // The line names its kot and its station, and these two make up the ticket id used further down:
  // "kot-0001" and "grill" become "kot-0001_grill". Change one of them and the ticket's path must
  // follow.
  const json order = {{"tableId", "t1"}, {"tableCode", "T1"},
                      {"lines", {{{"id", "l1"}, {"name", "Dosa"}, {"kotId", "kot-0001"}, {"stationId", "grill"}}}},
                      {"kots", {{{"id", "kot-0001"}}}}};
  const HttpAnswer put = send(signedRequest("PUT", "/hub/orders/order-0001", order.dump()));
  ASSERT_EQ(put.status, 200) << put.body;
  EXPECT_EQ(json::parse(put.body)["version"], 1);
  // The order was sent without a number for its kot, so "H-1" was given out by the hub.
  EXPECT_EQ(json::parse(put.body)["kots"][0]["number"], "H-1");

  // The same body again carries no version although the hub now holds version 1, so it counts as a
  // stale write.
  const HttpAnswer stale = send(signedRequest("PUT", "/hub/orders/order-0001", order.dump()));
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.head.substr(0, stale.head.find("\r\n")), "HTTP/1.1 409 Conflict");
  EXPECT_EQ(stale.errorMessage(), "Someone changed this order; load it again");
  // The refusal carries the stored order, so a device can load it without another request. Being
  // equal to the first answer, it also shows that the refused write changed nothing.
  EXPECT_EQ(json::parse(stale.body)["error"]["current"], json::parse(put.body));

  const HttpAnswer cooking =
      send(signedRequest("POST", "/hub/tickets/kot-0001_grill/status", R"({"status":"COOKING"})"));
  ASSERT_EQ(cooking.status, 200) << cooking.body;
  EXPECT_EQ(json::parse(cooking.body)["status"], "COOKING");

  const json state = json::parse(send(signedRequest("GET", "/hub/state")).body);
  EXPECT_EQ(state["orders"].size(), 1u);
  EXPECT_EQ(state["tickets"][0]["status"], "COOKING");
  // With wait=0 the hub answers at once even if there is nothing new. Starting after 0, the page
  // must hold one change for each sequence number given out so far.
  const json page = json::parse(send(signedRequest("GET", "/hub/changes?after=0&wait=0")).body);
  EXPECT_EQ(page["seq"], state["seq"]);
  EXPECT_EQ(page["changes"].size(), state["seq"].get<std::size_t>());

  const HttpAnswer reset = send(signedRequest("POST", "/hub/reset", R"({"orderIds":["order-0001"]})"));
  EXPECT_EQ(json::parse(reset.body), (json{{"dropped", 1}}));
  EXPECT_EQ(json::parse(send(signedRequest("GET", "/hub/state")).body)["orders"].size(), 0u);
}

TEST_F(HubOverLoopback, LongPollWakesOnAChangeAndHoldsUpNobodyElse) {
  // Polling after the current sequence number leaves nothing to deliver, so the request has to
  // wait for the next change.
  const std::string after = std::to_string(hub.store().seq());
  // The exchange blocks until the poll is answered, so it needs its own thread. The future from
  // std::async joins that thread when destroyed, so an early return from a failed ASSERT still
  // waits for the poll to end before the captured `after` goes away.
  auto waiter = std::async(std::launch::async, [&] {
    return exchange(hub.port(), signedRequest("GET", "/hub/changes?after=" + after + "&wait=20"));
  });
  // Waits up to 200 times 10 ms, about 2 s, for the poll to be parked in the store. Without this
  // the PUT could arrive first, and the poll would find the change ready instead of being woken by
  // it.
  for (int i = 0; i < 200 && hub.store().waitingPolls() == 0; ++i) std::this_thread::sleep_for(milliseconds(10));
  ASSERT_EQ(hub.store().waitingPolls(), 1u);

  // Both requests must be answered while the poll is still parked; a hub that served one
  // connection at a time would get stuck here.
  EXPECT_EQ(send(signedRequest("GET", "/hub/state")).status, 200);
  EXPECT_EQ(send(plainRequest("GET", "/hub/health")).status, 200);
  // Taken before the PUT is sent, so the measured time covers the write as well as the wake-up.
  const auto changedAt = std::chrono::steady_clock::now();
  EXPECT_EQ(send(signedRequest("PUT", "/hub/orders/order-0001", R"({"note":"x"})")).status, 200);

  ASSERT_EQ(waiter.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_LT(std::chrono::steady_clock::now() - changedAt, std::chrono::seconds(2));
  const json page = json::parse(waiter.get().body);
  EXPECT_EQ(page["reload"], false);
  ASSERT_EQ(page["changes"].size(), 1u);
  EXPECT_EQ(page["changes"][0]["data"]["id"], "order-0001");
}

TEST_F(HubOverLoopback, BodyAndHeaderSizesAtTheirLimits) {
  std::string fullBody = R"({"note":"at the limit"})";
  // JSON allows white space after a value, so spaces bring the body to exactly kMaxBodyBytes while
  // it still parses as the same order.
  fullBody += std::string(limits::kMaxBodyBytes - fullBody.size(), ' ');
  const HttpAnswer atLimit = send(signedRequest("PUT", "/hub/orders/order-0001", fullBody));
  EXPECT_EQ(atLimit.status, 200) << atLimit.body;

  // Only the head is sent: an answer that waited for the body would not come.
  Client tooLarge(hub.port());
  // One byte over the limit of 262144. The request is unsigned and yet gets 413 rather than 401,
  // so the size is checked before the signature.
  tooLarge.send("PUT /hub/orders/order-0002 HTTP/1.1\r\nContent-Length: 262145\r\n\r\n");
  const HttpAnswer refused = tooLarge.receiveAnswer(std::chrono::seconds(5));
  EXPECT_EQ(refused.status, 413);
  EXPECT_EQ(refused.errorMessage(), "Too large");
  EXPECT_EQ(refused.head.substr(0, refused.head.find("\r\n")), "HTTP/1.1 413 Payload Too Large");

  std::string bigHead = signedRequest("GET", "/hub/state");
  // The offset just after the first CR LF makes the padding the first header and leaves the
  // request line whole. Its 20 000 bytes alone push the header block over its limit.
  bigHead.insert(bigHead.find("\r\n") + 2, "X-Pad: " + std::string(20000, 'p') + "\r\n");
  const HttpAnswer tooLong = send(bigHead);
  EXPECT_EQ(tooLong.status, 400);
  EXPECT_EQ(tooLong.errorMessage(), kUnreadable);
}

TEST_F(HubOverLoopback, PeerThatStopsEarlyIsAnswered400) {
  struct Case {
    const char* name;
    std::string sent;
  } cases[] = {
      {"inside the header block", "GET /hub/health HTTP/1.1\r\nHost: hub\r\n"},
      {"inside the body", "PUT /hub/orders/order-0001 HTTP/1.1\r\nContent-Length: 10\r\n\r\n{}"},
      {"nothing at all", ""},
      {"bad Content-Length", "PUT /hub/orders/order-0001 HTTP/1.1\r\nContent-Length: -2\r\n\r\n{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Client client(hub.port());
    client.send(c.sent);
    // Only the sending side ends, so the answer can still be read. The hub has to act on the end
    // of the stream: the 5 s allowed below are shorter than its default header deadline of 10 s,
    // so an answer that came only at the deadline would be too late.
    client.stopSending();
    const HttpAnswer answer = client.receiveAnswer(std::chrono::seconds(5));
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.errorMessage(), kUnreadable);
  }
}

TEST_F(HubOverLoopback, OnlyVerifiedPeersOutsideLoopbackCountAsDevices) {
  // This may move the thread into a new network namespace, so it has to run before the sockets of
  // this test are made. The fixture's hub was already listening in the old namespace and may be
  // out of reach afterwards, which is why the loop starts hubs of its own.
  const LanAddress lanAddress = lanAddressForTest();
  const std::optional<std::string>& lan = lanAddress.address;
  struct Case {
    std::string address;  // the client connects to it and from it
    bool validSignature;
    int devices;
  } cases[] = {
      {"127.0.0.1", true, 0},
      {"127.0.0.2", true, 0},  // all of 127.0.0.0/8 is loopback
      {lan.value_or(""), true, 1},
      {lan.value_or(""), false, 0},
  };
  for (const Case& c : cases) {
    if (c.address.empty()) continue;  // no LAN address: reported as a skip below
    SCOPED_TRACE(c.address + (c.validSignature ? " signed" : " badly signed"));
    // A new hub for each case starts the count at 0. With a shared one, the device counted in the
    // signed LAN case would still show in the badly signed case after it.
    RunningHub fresh;
    const Signing signing{.key = c.validSignature ? kLanKey : "lan-key-of-outlet-8"};
    // The address is given as both target and source, because the hub judges a peer by the address
    // it connects from.
    const HttpAnswer answer = exchange(fresh.port(), signedRequest("GET", "/hub/state", "", signing), c.address, c.address);
    EXPECT_EQ(answer.status, c.validSignature ? 200 : 401);
    // The probe comes from the same address but unsigned, so it must not add to the count it
    // reports.
    const json record = json::parse(exchange(fresh.port(), plainRequest("GET", "/hub/health"), c.address, c.address).body);
    EXPECT_EQ(record["devices"], c.devices);
  }
  // The skip comes last so that the loopback cases have run by then; a failure among them still
  // fails the test.
  if (!lan) GTEST_SKIP() << lanAddress.whyNone << ": only the loopback cases ran";
}

}  // namespace
}  // namespace pantrova::hub::testing
