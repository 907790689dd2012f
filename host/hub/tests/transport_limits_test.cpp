// Limits under attack: a full house of slow connections, senders that trickle
// or never stop, and clients that say nothing (against shortened deadlines).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "pantrova/hub/transport_limits.h"
#include "transport_client.h"

namespace pantrova::hub::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// How many threads of this process carry the name.
int threadsNamed(const std::string& name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (std::getline(comm, line) && line == name) ++count;
  }
  return count;
}

template <typename Condition>
bool eventually(Condition condition, milliseconds limit = seconds(5)) {
  const auto deadline = Clock::now() + limit;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

TEST(TransportLimits, FullHouseTurnsThe201stAwayAndServesThe200) {
  RunningHub hub;
  const std::string request = plainRequest("GET", "/hub/health");
  const std::size_t cut = request.size() - 2;  // all but the final CR LF
  std::vector<Client> slow;
  for (int i = 0; i < limits::kMaxRequestsInService; ++i) {
    slow.emplace_back(hub.port());
    slow.back().send(request.substr(0, cut));
  }
  ASSERT_TRUE(eventually([&] { return hub.server().requestsInService() == limits::kMaxRequestsInService; }));
  // A request thread is counted before it starts and names itself once running.
  EXPECT_TRUE(eventually([&] { return threadsNamed("hub-request") == limits::kMaxRequestsInService; }));
  EXPECT_EQ(threadsNamed("hub"), 1);

  const HttpAnswer turnedAway = exchange(hub.port(), request);
  EXPECT_EQ(turnedAway.head.substr(0, turnedAway.head.find("\r\n")), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(turnedAway.headerValue("Content-Length"), "0");
  EXPECT_EQ(turnedAway.body, "");
  EXPECT_TRUE(turnedAway.closed);

  for (Client& client : slow) client.send(request.substr(cut));
  int served = 0;
  for (Client& client : slow) served += client.receiveAnswer(seconds(5)).status == 200 ? 1 : 0;
  EXPECT_EQ(served, limits::kMaxRequestsInService);
  EXPECT_TRUE(eventually([&] { return hub.server().requestsInService() == 0; }));
  EXPECT_EQ(exchange(hub.port(), request).status, 200);
}

// The hub's deadlines a tenth as long, in the same proportions: the header
// block and one receive 1 s, the whole request 2 s (the real 10 s and 20 s
// are the defaults of ConnectionDeadlines).
constexpr limits::ConnectionDeadlines kShortDeadlines{
    .header = seconds(1), .request = seconds(2), .receive = seconds(1), .send = seconds(1)};
constexpr milliseconds kTrickleGap{100};  // well inside one receive limit

struct Trickle {
  const char* name;
  std::string quickly;   // sent at once
  std::string slowly;    // then one byte per gap, for longer than any deadline
  milliseconds cutAfter;
  Clock::duration before = Clock::duration::max();  // a later deadline that must not be the one that cut
};

// Sends as the case says until the hub answers; answers when that came.
std::pair<HttpAnswer, Clock::duration> trickle(std::uint16_t port, const Trickle& sender) {
  const auto start = Clock::now();
  Client client(port);
  client.send(sender.quickly);
  for (std::size_t i = 0; i < sender.slowly.size() && !client.readable(kTrickleGap); ++i) {
    if (!client.send(sender.slowly.substr(i, 1))) break;
  }
  HttpAnswer answer = client.receiveAnswer(sender.cutAfter + seconds(30));
  return {std::move(answer), Clock::now() - start};
}

TEST(TransportLimits, SlowSendersAreCutAtTheirDeadlines) {
  RunningHub hub(kLanKey, kShortDeadlines);
  const std::string endless(60, 'a');  // 6 s of trickle
  const Trickle senders[] = {
      {"header one byte a gap", "", "GET /hub/health HTTP/1.1\r\nX-Slow: " + endless, kShortDeadlines.header},
      {"silent after connecting", "", "", kShortDeadlines.header},
      {"body one byte a gap", "PUT /hub/orders/order-0001 HTTP/1.1\r\nContent-Length: 60\r\n\r\n", endless,
       kShortDeadlines.request},
      // One receive waits no longer than its own limit, even with request time left.
      {"silent once the body is due", "PUT /hub/orders/order-0001 HTTP/1.1\r\nContent-Length: 60\r\n\r\n", "",
       kShortDeadlines.receive, kShortDeadlines.request},
  };
  // In parallel, so the suite waits for the longest deadline only once.
  std::vector<std::future<std::pair<HttpAnswer, Clock::duration>>> runs;
  for (const Trickle& sender : senders) runs.push_back(std::async(std::launch::async, trickle, hub.port(), sender));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(senders[i].name);
    const auto [answer, took] = runs[i].get();
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.errorMessage(), kUnreadable);
    // Never cut before its own deadline (the answer comes after it by how long the hub took).
    EXPECT_GE(took, senders[i].cutAfter - milliseconds(100));
    EXPECT_LT(took, senders[i].before);
  }
}

TEST(TransportLimits, SenderThatNeverStopsIsAnsweredWithoutBeingReadToTheEnd) {
  RunningHub hub;
  struct Flood {
    const char* name;
    std::string head;
    int status;
  } floods[] = {
      {"header bytes", "GET /hub/health HTTP/1.1\r\nX-Flood: ", 400},
      {"body bytes past Content-Length", signedRequest("PUT", "/hub/orders/order-0001", R"({"note":"n"})"), 200},
  };
  for (const Flood& flood : floods) {
    SCOPED_TRACE(flood.name);
    Client client(hub.port());
    client.send(flood.head);
    // Keeps sending until the hub has answered; megabytes would follow otherwise.
    const std::string chunk(4096, ' ');
    std::size_t sent = 0;
    while (!client.readable(milliseconds(0)) && sent < (64u << 20) && client.send(chunk)) sent += chunk.size();
    const HttpAnswer answer = client.receiveAnswer(seconds(5));
    EXPECT_EQ(answer.status, flood.status);
    EXPECT_LT(sent, 16u << 20);
  }
}

}  // namespace
}  // namespace pantrova::hub::testing
