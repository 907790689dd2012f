#pragma once
// A hub on a free port with the real store and a clock the test sets, and a
// plain socket client that speaks to it byte for byte. The client signs with
// its own code, so a fault in the hub's signing cannot cancel itself out.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pantrova/hub/hub_clock.h"
#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/server.h"

namespace pantrova::hub::testing {

inline constexpr char kLanKey[] = "lan-key-of-outlet-7";
inline constexpr char kOutletId[] = "outlet-7";
inline constexpr std::int64_t kHubNowMs = 1735140900000;  // 2024-12-25T15:35:00Z
// The hub's answer to a request it cannot parse or that breaks a limit.
inline constexpr char kUnreadable[] = "The request could not be read";

class TestClock final : public HubClock {
 public:
  [[nodiscard]] std::int64_t wallMs() const override { return wallMs_.load(); }
  [[nodiscard]] std::chrono::steady_clock::time_point monotonic() const override {
    return std::chrono::steady_clock::now();
  }
  void setWallMs(std::int64_t ms) { wallMs_.store(ms); }

 private:
  std::atomic<std::int64_t> wallMs_{kHubNowMs};
};

// Listening on 0.0.0.0 at a free port; an empty key leaves the hub unset.
class RunningHub {
 public:
  explicit RunningHub(const std::string& lanKey = kLanKey, limits::ConnectionDeadlines deadlines = {});
  ~RunningHub();

  [[nodiscard]] std::uint16_t port() const { return server_->port(); }
  [[nodiscard]] HubStore& store() { return store_; }
  [[nodiscard]] TestClock& clock() { return clock_; }
  [[nodiscard]] HubServer& server() { return *server_; }

 private:
  TestClock clock_;
  HubStore store_;
  std::unique_ptr<HubServer> server_;
};

struct HttpAnswer {
  int status = 0;       // 0: nothing readable came back
  std::string head;     // status line and headers, the empty line excluded
  std::string body;
  bool closed = false;  // the hub closed the connection after the answer

  [[nodiscard]] std::string errorMessage() const;  // error.message of the envelope, or ""
  [[nodiscard]] std::optional<std::string> headerValue(std::string_view name) const;
};

[[nodiscard]] HttpAnswer parseAnswer(const std::string& raw, bool closed);

// A connected TCP client; `from` binds its local address first.
class Client {
 public:
  Client(std::uint16_t port, const std::string& to = "127.0.0.1", const std::string& from = "");
  Client(Client&& other) noexcept;
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  ~Client();

  bool send(std::string_view bytes);  // false once the hub hung up
  void stopSending();                 // the hub then reads the end of the stream
  // Everything until the hub closes the connection, or until `limit` passes.
  [[nodiscard]] HttpAnswer receiveAnswer(std::chrono::milliseconds limit = std::chrono::seconds(30));
  [[nodiscard]] bool readable(std::chrono::milliseconds wait) const;

 private:
  int fd_ = -1;
};

// Sends the bytes on a fresh connection and reads the whole answer.
[[nodiscard]] HttpAnswer exchange(std::uint16_t port, std::string_view request, const std::string& to = "127.0.0.1",
                                  const std::string& from = "");

// How a test client signs; by default exactly as a well-behaved device does.
struct Signing {
  std::string key = kLanKey;
  std::int64_t timestampMs = kHubNowMs;
  std::optional<std::string> timestampText = std::nullopt;  // sent instead of the decimal form
  std::optional<std::string> signedTimestamp = std::nullopt;  // put into the message instead
  std::optional<std::string> signedPath = std::nullopt;       // instead of the path with `after`
  std::optional<std::string> signedBody = std::nullopt;       // hashed instead of the body sent
  bool upperCaseHex = false;
};

[[nodiscard]] std::string plainRequest(std::string_view method, std::string_view target, std::string_view body = {},
                                       std::string_view extraHeaders = {});
[[nodiscard]] std::string signedRequest(std::string_view method, std::string_view target, std::string_view body = {},
                                        const Signing& signing = {});

// The first IPv4 address of this machine outside 127.0.0.0/8, if it has one.
[[nodiscard]] std::optional<std::string> nonLoopbackAddress();

// An IPv4 address outside loopback for the cases that need a peer on the LAN.
// The calling thread moves into a network namespace of its own (loopback up
// and a veth pair holding kPrivateLanAddress), so the case runs wherever the
// test may make one (as root); else the machine's own address; else none, and
// `whyNone` says why.
inline constexpr char kPrivateLanAddress[] = "10.77.0.2";
struct LanAddress {
  std::optional<std::string> address;
  std::string whyNone;
};
[[nodiscard]] LanAddress lanAddressForTest();

}  // namespace pantrova::hub::testing
