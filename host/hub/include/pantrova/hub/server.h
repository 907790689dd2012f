#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "pantrova/hub/hub_clock.h"
#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/transport_limits.h"
#include "pantrova/platform/tcp_socket.h"

namespace pantrova::hub {

// The hub's HTTP server: the accept thread "hub" and one thread "hub-request"
// per connection, at most 200 in service. The store and the clock must outlive
// it. The counter never stops it; the destructor (for tests and the headless
// hub) stops accepting and waits for the requests in service, long polls too.
class HubServer {
 public:
  // Serves `listener` from now on, or answers the system's reason why the
  // accept thread could not start.
  [[nodiscard]] static std::variant<std::unique_ptr<HubServer>, std::string> start(
      platform::TcpListener listener, HubStore& store, const HubClock& clock = systemHubClock(),
      limits::ConnectionDeadlines deadlines = {});

  HubServer(const HubServer&) = delete;
  HubServer& operator=(const HubServer&) = delete;
  ~HubServer();

  [[nodiscard]] std::uint16_t port() const { return listener_.port(); }
  [[nodiscard]] int requestsInService() const { return inService_->load(); }

 private:
  HubServer(platform::TcpListener listener, platform::SocketStop stop, HubStore& store, const HubClock& clock,
            limits::ConnectionDeadlines deadlines);
  void acceptLoop();
  void admit(platform::TcpConnection connection);

  platform::TcpListener listener_;
  platform::SocketStop stop_;  // ends the accept thread's wait
  HubStore& store_;
  const HubClock& clock_;
  const limits::ConnectionDeadlines deadlines_;
  // Shared with the request threads, whose last step is to count themselves out.
  std::shared_ptr<std::atomic<int>> inService_;
  std::thread acceptThread_;
};

}  // namespace pantrova::hub
