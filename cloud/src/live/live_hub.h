#pragma once
// The live sockets of every outlet: opens "/ws/v1/outlet?token=…&outletId=…"
// for a valid access token of that outlet and sends each published event,
// with a fresh id, to every socket of the outlet. Sockets are bounded per
// device and in all (http/limits.h).
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "http/beast.h"
#include "http/url.h"
#include "kernel/call.h"
#include "kernel/event_bus.h"
#include "live/live_socket.h"

namespace pantrova::cloud::live {

inline constexpr const char* kLivePath = "/ws/v1/outlet";

class LiveHub final : public kernel::EventBus {
 public:
  explicit LiveHub(store::Database& db, std::chrono::system_clock::time_point (*now)())
      : db_(db), now_(now) {}
  void publish(const std::string& outletId, const std::string& type, nlohmann::json payload) override;
  void closeSessionSockets(const std::string& sessionId) override;
  void closeDeviceSockets(const std::string& deviceId) override;
  // Takes over an upgrade request's connection; `target` is its decoded target.
  void accept(http::beast::tcp_stream stream, http::BeastRequest request, const http::Target& target);
  // Closes every socket on its own strand; the network loop must still run.
  void closeAll();
  // Until every socket has finished, or the deadline; false at the deadline.
  bool waitUntilClosed(std::chrono::milliseconds deadline);
  // Drops what is left, once the network loop has stopped, before it goes.
  void forgetAll();
  std::size_t socketCount(const std::string& outletId) const;

 private:
  // Whose credentials opened a socket: they end it when they end.
  struct Listener {
    std::string outletId;
    std::string sessionId;
    std::string deviceId;
  };
  struct Entry {
    std::shared_ptr<LiveSocket> socket;
    std::optional<Listener> listener;  // none: refused, closing
    std::uint64_t openedAs = 0;        // order of opening
    bool displaced = false;            // closed for a newer socket of its device
  };
  // Who may listen; nothing when the token is not valid for the outlet asked for.
  std::optional<Listener> admittedListener(const http::Target& target);
  // Under the lock: makes room for one more socket of the device.
  void displaceOldestBeyondCap(const std::string& deviceId);
  void forget(const LiveSocket* socket);
  void closeWhere(const std::function<bool(const Listener&)>& ended);

  store::Database& db_;
  std::chrono::system_clock::time_point (*now_)();
  mutable std::mutex mutex_;
  std::condition_variable allClosed_;
  std::map<const LiveSocket*, Entry> sockets_;  // refused ones too, until closed
  std::uint64_t opened_ = 0;
};

// {"type", "payload", "id"} as sent on the socket.
std::string eventFrame(const std::string& type, const nlohmann::json& payload);

}  // namespace pantrova::cloud::live
