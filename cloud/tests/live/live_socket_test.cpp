/*
 * Drives the live sockets of a running cloud service from outside. A test signs in a terminal,
 * opens a WsClient with that terminal's access token and outlet, usually waits for "hello", then
 * sends frames or HTTP calls and checks which frames arrive or which close code ends the socket.
 * The LiveSocket tests run on SharedCloud; those that fill the service, stop it or shorten its
 * tokens start a CloudProcess of their own, so that they cannot disturb the rest.
 */
#include <sys/resource.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/shared_cloud.h"
#include "support/signed_in_terminal.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

// The ceiling for one read, not for a whole test: a loop that drains a socket gets it anew for
// each frame.
constexpr std::chrono::milliseconds kFrameWait{10'000};

class LiveSocket : public SharedCloud {};

TEST_F(LiveSocket, SaysHelloAndAnswersPing) {
  SignedInTerminal terminal(cloud());
  WsClient socket(cloud().port(), terminal.accessToken, terminal.outletId);
  auto hello = socket.read(kFrameWait);
  ASSERT_TRUE(hello);
  EXPECT_EQ((*hello)["type"], "hello");
  socket.send({{"type", "ping"}});
  auto pong = socket.read(kFrameWait);
  ASSERT_TRUE(pong);
  EXPECT_EQ((*pong)["type"], "pong");
  // The ping behind the unknown frame is the probe: the next frame read must be its pong, so an
  // answer to the unknown frame would fail the test just as a closed socket would.
  socket.send({{"type", "something-else"}});
  socket.send({{"type", "ping"}});
  auto second = socket.read(kFrameWait);
  ASSERT_TRUE(second) << "unknown frames are ignored, the socket stays open";
  EXPECT_EQ((*second)["type"], "pong");
}

// Whatever a frame holds, the socket reads on: only "ping" is answered.
TEST_F(LiveSocket, MalformedFramesAreIgnoredAndTheSocketReadsOn) {
  SignedInTerminal terminal(cloud());
  WsClient socket(cloud().port(), terminal.accessToken, terminal.outletId);
  ASSERT_TRUE(socket.readType("hello", kFrameWait));
  // Well-formed JSON of 10,009 characters whose "type" is 5000 arrays deep, so it tests how the
  // service copes with nesting rather than with bad syntax.
  const std::string deep = "{\"type\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
  const std::string frames[] = {
      R"({"type": 5})",  R"({"type": null})", R"({"type": ["ping"]})", R"({"type": {"ping": 1}})",
      R"({"type": true})", R"(["ping"])",       R"("ping")",            R"(5)",
      "not json",          "",                  deep,
  };
  for (const auto& frame : frames) {
    // Cutting the frame to 40 characters keeps the deep one from flooding the failure output.
    SCOPED_TRACE(frame.substr(0, 40));
    // sendText takes the frame as raw text, which is the way to send what is not JSON at all, such
    // as the empty frame.
    socket.sendText(frame);
    socket.send({{"type", "ping"}});
    auto pong = socket.read(kFrameWait);
    ASSERT_TRUE(pong) << "the socket still reads";
    EXPECT_EQ((*pong)["type"], "pong");
  }
}

// The page's own cross-origin rule decides which pages may open a live socket.
TEST_F(LiveSocket, OpensOnlyForTheCountersOrigins) {
  SignedInTerminal terminal(cloud());
  // The service's own origin contains its port, which is known only at run time.
  const std::string own = "http://127.0.0.1:" + std::to_string(cloud().port());
  struct Case {
    std::string origin;
    bool opens;
  } cases[] = {
      {"", true},  // not a browser
      {"pantrova://localhost", true},
      {own, true},
      {"http://localhost:5173", true},
      {"https://attacker.example", false},
      {"http://127.0.0.1.attacker.example", false},
      {"null", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin);
    if (c.opens) {
      WsClient socket(cloud().port(), terminal.accessToken, terminal.outletId, 0, c.origin);
      EXPECT_TRUE(socket.readType("hello", kFrameWait));
    } else {
      // A refused origin fails while the socket is being opened, so the constructor throws. A bad
      // token is different: there the socket opens and is then closed with a code.
      EXPECT_THROW(WsClient(cloud().port(), terminal.accessToken, terminal.outletId, 0, c.origin),
                   std::exception);
    }
  }
}

// One device holds at most 8 live sockets: a further one replaces its oldest.
TEST_F(LiveSocket, ADeviceKeepsAtMostEightSocketsAndItsNewestAlwaysOpens) {
  constexpr int kPerDevice = 8;
  SignedInTerminal terminal(cloud());
  std::vector<std::unique_ptr<WsClient>> sockets;
  // Opens 11 sockets, indexes 0 to 10. The ninth (index 8) pushes out index 0, the next index 1
  // and the last index 2, so 3 to 10 remain.
  for (int i = 0; i < kPerDevice + 3; ++i) {
    sockets.push_back(std::make_unique<WsClient>(cloud().port(), terminal.accessToken, terminal.outletId));
    // Waiting for each hello before opening the next fixes the order of age that the check below
    // relies on.
    ASSERT_TRUE(sockets.back()->readType("hello", kFrameWait)) << "socket " << i << " opened";
  }
  for (int i = 0; i < static_cast<int>(sockets.size()); ++i) {
    SCOPED_TRACE(i);
    sockets[i]->send({{"type", "ping"}});
    // On a socket that was closed readType comes back empty, so one expression covers both the
    // dropped and the kept sockets.
    const bool answered = sockets[i]->readType("pong", kFrameWait).has_value();
    EXPECT_EQ(answered, i >= 3) << "the three oldest were closed";
  }
  SignedInTerminal other(cloud());
  WsClient another(cloud().port(), other.accessToken, other.outletId);
  EXPECT_TRUE(another.readType("hello", kFrameWait)) << "another device is not affected";
}

TEST_F(LiveSocket, RefusesWithPolicyViolationWithoutAValidTokenForTheOutlet) {
  SignedInTerminal terminal(cloud());
  // Each row spoils one thing only: the row for another outlet uses a valid token, which shows
  // that the token is checked against the outlet it is used for.
  struct Case {
    const char* name;
    std::string token;
    std::string outletId;
  } cases[] = {
      {"unknown token", "not-a-token", terminal.outletId},
      {"another outlet", terminal.accessToken, "outlet-elsewhere"},
      {"no token", "", terminal.outletId},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WsClient socket(cloud().port(), c.token, c.outletId);
    EXPECT_FALSE(socket.read(kFrameWait)) << "no hello";
    // 1008 is the WebSocket close code for a policy violation.
    EXPECT_EQ(socket.closeCode(), 1008);
  }
}

TEST_F(LiveSocket, EventsReachEverySocketOfTheOutletWithAnId) {
  SignedInTerminal manager(cloud(), kManagerPin);
  SignedInTerminal cashier(cloud(), kCashierPin);
  WsClient first(cloud().port(), manager.accessToken, manager.outletId);
  WsClient second(cloud().port(), cashier.accessToken, cashier.outletId);
  ASSERT_TRUE(first.readType("hello", kFrameWait));
  ASSERT_TRUE(second.readType("hello", kFrameWait));
  auto asked = cashier.post("/approvals", {{"action", "OPEN_DRAWER"}, {"entityType", "CASH_DRAWER"},
                                           {"entityId", nullptr}, {"summary", "Open the cash drawer without a sale"},
                                           {"maxValue", nullptr}});
  ASSERT_EQ(asked.status, 201) << asked.text;
  // A set keeps equal ids once, so a size of 1 after both sockets have reported means that they
  // saw the same event id.
  std::set<std::string> ids;
  for (auto* socket : {&first, &second}) {
    auto event = socket->readType("approval.requested", kFrameWait);
    ASSERT_TRUE(event);
    EXPECT_EQ((*event)["payload"]["id"], asked.body["id"]);
    EXPECT_EQ((*event)["payload"]["requestedByName"], cashier.session["user"]["name"]);
    ids.insert((*event)["id"].get<std::string>());
  }
  EXPECT_EQ(ids.size(), 1u) << "one event, one id, on every socket";
}

TEST_F(LiveSocket, EventsDuringTheHandshakeWaitForHello) {
  // Counters connect while events stream: each socket's first frame is "hello",
  // and every frame is one the client can read (the service never masks).
  SignedInTerminal cashier(cloud(), kCashierPin);
  // Stops the posting thread however the test ends. A failed ASSERT returns early, and destroying
  // a std::thread that is still joinable would terminate the process. It is declared after
  // cashier, so it is destroyed first and the thread is joined before the terminal it uses goes
  // away.
  struct EventStream {
    std::atomic<bool> on{true};
    std::thread thread;
    ~EventStream() {
      on = false;
      thread.join();
    }
  } events;
  // Started only once events exists, because the loop reads events.on.
  events.thread = std::thread([&] {
    while (events.on) {
      cashier.post("/approvals", {{"action", "OPEN_DRAWER"}, {"entityType", "CASH_DRAWER"}, {"entityId", nullptr},
                                  {"summary", "Open the cash drawer without a sale"}, {"maxValue", nullptr}});
    }
  });
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    WsClient socket(cloud().port(), cashier.accessToken, cashier.outletId);
    // read takes whatever frame comes first, so an event that overtook hello would show up here.
    auto first = socket.read(kFrameWait);
    ASSERT_TRUE(first) << "close code " << socket.closeCode();
    EXPECT_EQ((*first)["type"], "hello");
    // A second frame shows that the events held back or posted meanwhile do flow once hello is
    // out.
    auto next = socket.read(kFrameWait);
    EXPECT_TRUE(next) << "close code " << socket.closeCode();
  }
}

TEST_F(LiveSocket, ACounterThatStopsReadingIsDroppedWithoutHoldingUpTheOthers) {
  SignedInTerminal cashier(cloud());
  // Nothing is read from this socket until all events are posted, so what is sent to it piles up.
  WsClient stalled(cloud().port(), cashier.accessToken, cashier.outletId, 4096);
  WsClient reading(cloud().port(), cashier.accessToken, cashier.outletId);
  ASSERT_TRUE(reading.readType("hello", kFrameWait));
  // Enough events to fill the stalled socket's buffers and its queue of 256.
  constexpr int kEvents = 600;
  // The long summary fills the buffers sooner: 600 events carry 270,000 characters of summary
  // alone.
  const std::string summary(450, 's');
  for (int i = 0; i < kEvents; ++i) {
    ASSERT_EQ(cashier.post("/approvals", {{"action", "OPEN_DRAWER"}, {"entityType", "CASH_DRAWER"},
                                          {"summary", summary}}).status, 201);
    // Reading after each post keeps this socket from falling behind itself, and a delay caused by
    // the stalled one would show at the very event where it happens.
    ASSERT_TRUE(reading.readType("approval.requested", kFrameWait)) << "event " << i << " reached the reader";
  }
  // Frames that were already on their way can still be read after the close, so the count need not
  // be zero; it only has to stay below 600.
  int received = 0;
  while (stalled.readType("approval.requested", kFrameWait)) ++received;
  EXPECT_LT(received, kEvents) << "the stalled socket was closed before it got everything";
}

// Whatever ends a session or unpairs a device ends its open sockets; the
// other counters' sockets stay.
TEST_F(LiveSocket, EndedSessionsAndUnpairedDevicesLoseTheirSockets) {
  struct Case {
    const char* name;
    std::function<void(SignedInTerminal&)> end;
  } cases[] = {
      {"logout",
       [](SignedInTerminal& t) {
         // An ASSERT in a lambda leaves only the lambda: the failure is recorded, but the loop
         // below goes on with the case.
         ASSERT_EQ(t.post("/auth/logout", {{"refreshToken", t.refreshToken}}).status, 204);
       }},
      {"refresh token replayed",
       [](SignedInTerminal& t) {
         // The first renew uses the token up, so presenting the copy is a replay. That call has to
         // fail, and it has to end the session as well, which the close code below proves.
         const std::string copied = t.refreshToken;
         t.renew();
         t.refreshToken = copied;
         EXPECT_THROW(t.renew(), std::runtime_error);
       }},
      {"device unpaired", [](SignedInTerminal& t) { ASSERT_EQ(t.post("/auth/devices/unpair").status, 204); }},
  };
  // Opened once and kept through all the cases, so it is checked after each way of ending a
  // session.
  SignedInTerminal bystander(cloud());
  WsClient stays(cloud().port(), bystander.accessToken, bystander.outletId);
  ASSERT_TRUE(stays.readType("hello", kFrameWait));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignedInTerminal terminal(cloud());
    WsClient socket(cloud().port(), terminal.accessToken, terminal.outletId);
    ASSERT_TRUE(socket.readType("hello", kFrameWait));
    c.end(terminal);
    // Events may lie ahead of the close, so the socket is read until nothing more comes and only
    // then asked for its code.
    while (socket.read(kFrameWait)) {
    }
    EXPECT_EQ(socket.closeCode(), 1008);
    stays.send({{"type", "ping"}});
    EXPECT_TRUE(stays.readType("pong", kFrameWait)) << "another counter's socket stays open";
  }
}

// The whole service holds at most 1000 live sockets (8 per device): one more
// is dropped at once, and there is room again as soon as one closes.
TEST(LiveSocketCap, TheServiceHoldsAtMostAThousandSockets) {
  constexpr int kTotal = 1000, kPerDevice = 8;
  // This has to come before CloudProcess starts, since a child process inherits the limits in
  // force at that moment. Raising the soft limit as far as the hard one needs no special rights.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;  // both this test and the service it starts hold a thousand sockets
  setrlimit(RLIMIT_NOFILE, &files);
  CloudProcess cloud;
  std::vector<std::unique_ptr<SignedInTerminal>> devices;
  std::vector<std::unique_ptr<WsClient>> sockets;
  for (int i = 0; i < kTotal; ++i) {
    // 1000 / 8 gives 125 devices, each exactly full, so no socket here replaces an older one of
    // its device.
    if (i % kPerDevice == 0) devices.push_back(std::make_unique<SignedInTerminal>(cloud));
    sockets.push_back(std::make_unique<WsClient>(cloud.port(), devices.back()->accessToken, devices.back()->outletId));
    ASSERT_TRUE(sockets.back()->readType("hello", kFrameWait)) << "socket " << i;
  }
  // A device with no socket yet, so the refusal below can come only from the total and not from
  // the limit per device.
  SignedInTerminal late(cloud);
  EXPECT_THROW(WsClient(cloud.port(), late.accessToken, late.outletId), std::exception) << "one more is dropped";
  sockets.pop_back();
  std::unique_ptr<WsClient> opened;
  const auto deadline = std::chrono::steady_clock::now() + kWaitCeiling;
  // The service learns of the close in its own time, so opening is tried again until it succeeds
  // or the deadline passes.
  while (!opened && std::chrono::steady_clock::now() < deadline) {
    try {
      opened = std::make_unique<WsClient>(cloud.port(), late.accessToken, late.outletId);
    } catch (const std::exception&) {
      std::this_thread::yield();  // the service has yet to see the closed one go
    }
  }
  ASSERT_TRUE(opened) << "room again once a socket closed";
  EXPECT_TRUE(opened->readType("hello", kFrameWait));
}

// A stop closes the open sockets on the running loop and exits cleanly.
TEST(LiveSocketStop, TheServiceStopsCleanlyWithOpenSockets) {
  // Each round needs a service of its own, because the round ends by stopping it.
  for (int open : {1, 30}) {
    SCOPED_TRACE(open);
    CloudProcess cloud;
    SignedInTerminal cashier(cloud);
    SignedInTerminal manager(cloud, kManagerPin);
    SignedInTerminal owner(cloud, kOwnerPin);
    SignedInTerminal captain(cloud, kCaptainPin);
    SignedInTerminal* terminals[] = {&cashier, &manager, &owner, &captain};
    std::vector<std::unique_ptr<WsClient>> sockets;
    for (int i = 0; i < open; ++i) {
      // Sharing the sockets out keeps each terminal within its 8: 30 sockets over 4 terminals make
      // 8, 8, 7 and 7.
      auto& t = *terminals[i % 4];
      sockets.push_back(std::make_unique<WsClient>(cloud.port(), t.accessToken, t.outletId));
      ASSERT_TRUE(sockets.back()->readType("hello", kFrameWait));
    }
    // stop() throws unless the service ended by itself with status 0.
    EXPECT_NO_THROW(cloud.stop());
  }
}

// The counter reconnects with a fresh token when it likes; an open socket
// does not end just because its access token did.
TEST(LiveSocketExpiry, AnExpiredAccessTokenLeavesTheOpenSocketOpen) {
  CloudProcess cloud({"--access-token-ttl", "2"});
  SignedInTerminal terminal(cloud);
  // An optional lets emplace throw away a socket that came too late and build the next in its
  // place.
  std::optional<WsClient> socket;
  const auto deadline = std::chrono::steady_clock::now() + kWaitCeiling;
  bool open = false;
  while (!open && std::chrono::steady_clock::now() < deadline) {
    terminal.renew();  // a fresh token each round: opening must beat its short life
    socket.emplace(cloud.port(), terminal.accessToken, terminal.outletId);
    open = socket->readType("hello", kFrameWait).has_value();
  }
  ASSERT_TRUE(open) << "the socket opened";
  HttpResult answer;
  // Polls until the service itself refuses the token, instead of trusting a clock here. Both loops
  // share one deadline; if it runs out while the answer is still 200, the check for 401 fails.
  do {
    answer = terminal.get("/outlet");
  } while (answer.status == 200 && std::chrono::steady_clock::now() < deadline);
  ASSERT_EQ(answer.status, 401) << "the access token expired";
  socket->send({{"type", "ping"}});
  EXPECT_TRUE(socket->readType("pong", kFrameWait));
}

}  // namespace
}  // namespace pantrova::cloud::testing
