// Requests shaped to hurt the service: deep bodies, and API paths written
// with percent escapes. Each is answered in the service's words, on the
// worker pool, and the service stays up.
#include <sqlite3.h>

#include <boost/asio.hpp>

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/shared_cloud.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {
namespace {

constexpr int kDepthLimit = 64;  // the service's bound on nesting

// {"<member>": [[…]]} nesting `depth` levels in all (the outer object counts).
std::string nestedBody(const std::string& member, int depth) {
  return "{\"" + member + "\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

bool isDepthRefusal(const HttpResult& answer) {
  return answer.status == 400 && answer.errorCode() == "VALIDATION_FAILED" &&
         answer.body["error"]["message"].get<std::string>().find("levels deep") != std::string::npos;
}

class RequestShape : public SharedCloud {};

TEST_F(RequestShape, BodiesNestedPastTheLimitAreRefusedOnEveryRoute) {
  SignedInTerminal captain(cloud(), kCaptainPin);
  SignedInTerminal owner(cloud(), kOwnerPin);
  struct Route {
    SignedInTerminal* who;
    const char* method;
    const char* path;
    const char* member;
  } routes[] = {
      {&captain, "POST", "/approvals", "action"},
      {&captain, "POST", "/customers", "name"},
      {&captain, "POST", "/auth/manager-verify", "pin"},
      {&captain, "POST", "/orders", "items"},
      {&owner, "PUT", "/outlet/settings", "kotDelayMinutes"},
  };
  struct Depth {
    int levels;
    bool refused;
  } depths[] = {{kDepthLimit, false}, {kDepthLimit + 1, true}, {100'000, true}};
  for (const auto& route : routes) {
    for (const auto& depth : depths) {
      SCOPED_TRACE(std::string(route.method) + " " + route.path + " at depth " + std::to_string(depth.levels));
      auto answer = route.who->http().requestRaw(
          route.method, std::string("/api/v1") + route.path, nestedBody(route.member, depth.levels),
          {{"X-Device-Token", route.who->deviceToken},
           {"Authorization", "Bearer " + route.who->accessToken},
           {"X-Outlet-Id", route.who->outletId},
           {"Content-Type", "application/json"}});
      EXPECT_EQ(isDepthRefusal(answer), depth.refused) << answer.status << " " << answer.text.substr(0, 200);
      EXPECT_NE(answer.status, 0) << "the service answered";
    }
  }
  EXPECT_EQ(HttpClient(cloud().port()).request("GET", "/q/health/live").status, 200) << "still up";
}

// A writer outside the service holds the database: API calls wait for it.
class HeldDatabase {
 public:
  explicit HeldDatabase(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~HeldDatabase() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  bool locked() const { return locked_; }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

// A heartbeat (a write) sent whole on its own connection before `sent` is
// counted; the answer is read afterwards.
void heartbeatAndAwaitAnswer(unsigned short port, const std::string& path, const SignedInTerminal& terminal,
                             std::atomic<int>& sent) {
  namespace asio = boost::asio;
  asio::io_context context;
  asio::ip::tcp::socket socket(context);
  socket.connect({asio::ip::make_address("127.0.0.1"), port});
  const std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Device-Token: " +
                              terminal.deviceToken + "\r\nAuthorization: Bearer " + terminal.accessToken +
                              "\r\nX-Outlet-Id: " + terminal.outletId +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  asio::write(socket, asio::buffer(request));
  ++sent;
  boost::system::error_code ended;
  std::string answer;
  asio::read(socket, asio::dynamic_buffer(answer), ended);
}

// However the path is written, an API call runs on the workers: while more
// calls than there are network threads wait on the database, the liveness
// probe is still answered at once.
TEST_F(RequestShape, EscapedApiPathsWaitOnTheWorkersNotTheNetworkThreads) {
  SignedInTerminal terminal(cloud());
  const char* spellings[] = {"/api/v1/outlet/heartbeat", "/%61pi/v1/outlet/heartbeat",
                             "/api/v1/outlet/he%61rtbeat", "/%61%70%69/v1/outlet/heartbeat"};
  for (const char* path : spellings) {
    SCOPED_TRACE(path);
    constexpr int kCalls = 8;  // more than the service's network threads (at most 4)
    std::atomic<int> sent{0}, answered{0};
    std::vector<std::thread> waiting;
    {
      HeldDatabase held(cloud().dataDir() / "cloud.sqlite");
      ASSERT_TRUE(held.locked());
      for (int i = 0; i < kCalls; ++i) {
        waiting.emplace_back([&, path] {
          heartbeatAndAwaitAnswer(cloud().port(), path, terminal, sent);
          ++answered;
        });
      }
      while (sent < kCalls) std::this_thread::yield();  // every call is on the wire before the probe
      auto health = HttpClient(cloud().port()).request("GET", "/q/health/live");
      EXPECT_EQ(health.status, 200);
      EXPECT_EQ(answered.load(), 0) << "the probe came first, while the calls still waited";
    }
    for (auto& thread : waiting) thread.join();
  }
}

}  // namespace
}  // namespace pantrova::cloud::testing
