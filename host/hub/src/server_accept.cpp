/*
 * Accepts connections on one thread and serves each on a detached thread of its own, with a shared
 * counter as the only link back to those threads. start builds the server and launches acceptLoop,
 * which passes each connection to admit; admit counts it in, and the request thread counts itself
 * out. The destructor relies on that counter, since detached threads cannot be joined.
 */
#include <system_error>

#include "pantrova/hub/server.h"
#include "pantrova/hub/transport_limits.h"
#include "server_connection.h"

namespace pantrova::hub {
namespace {

void countOut(std::atomic<int>& inService) {
  // The count must drop before the wake-up, or the destructor could read the old value and sleep
  // again.
  inService.fetch_sub(1);
  inService.notify_all();
}

}  // namespace

std::variant<std::unique_ptr<HubServer>, std::string> HubServer::start(platform::TcpListener listener,
                                                                       HubStore& store, const HubClock& clock,
                                                                       limits::ConnectionDeadlines deadlines) {
  auto stop = platform::SocketStop::make();
  if (auto* reason = std::get_if<std::string>(&stop)) return *reason;
  std::unique_ptr<HubServer> server(new HubServer(
      std::move(listener), std::move(std::get<platform::SocketStop>(stop)), store, clock, deadlines));
  try {
    // The raw pointer stays valid when the unique_ptr is moved to the caller, and the destructor
    // joins this thread before the object goes.
    server->acceptThread_ = std::thread([raw = server.get()] { raw->acceptLoop(); });
  } catch (const std::system_error& failure) {
    return failure.code().message();
  }
  return server;
}

HubServer::HubServer(platform::TcpListener listener, platform::SocketStop stop, HubStore& store,
                     const HubClock& clock, limits::ConnectionDeadlines deadlines)
    : listener_(std::move(listener)),
      stop_(std::move(stop)),
      store_(store),
      clock_(clock),
      deadlines_(deadlines),
      inService_(std::make_shared<std::atomic<int>>(0)) {}

HubServer::~HubServer() {
  stop_.request();
  // Joining first means no new request can be counted in while the loop below waits for zero.
  if (acceptThread_.joinable()) acceptThread_.join();
  for (int count = inService_->load(); count != 0; count = inService_->load()) inService_->wait(count);
}

void HubServer::acceptLoop() {
  internal::nameCurrentThread("hub");
  for (;;) {
    platform::TcpListener::Accepted accepted = listener_.accept(&stop_);
    if (std::holds_alternative<platform::TcpListener::Stopped>(accepted)) return;
    if (auto* connection = std::get_if<platform::TcpConnection>(&accepted)) {
      admit(std::move(*connection));
    } else {
      std::this_thread::sleep_for(limits::kAcceptRetryPause);
    }
  }
}

void HubServer::admit(platform::TcpConnection connection) {
  // fetch_add answers the count before this connection: 199 admits it as the 200th, while 200
  // turns it away.
  if (inService_->fetch_add(1) >= limits::kMaxRequestsInService) {
    countOut(*inService_);
    internal::answerBusy(std::move(connection), deadlines_);
    return;
  }
  try {
    // The thread copies the shared_ptr because the destructor may finish as soon as the count
    // reaches zero, while countOut has still to call notify_all on it. Store and clock are
    // captured as references to the outside objects, so the thread never touches the server
    // itself.
    std::thread([inService = inService_, &store = store_, &clock = clock_, deadlines = deadlines_,
                 connection = std::move(connection)]() mutable {
      internal::nameCurrentThread("hub-request");
      internal::serveConnection(std::move(connection), store, clock, deadlines);
      countOut(*inService);
    }).detach();
  } catch (const std::system_error&) {
    // The connection closes with the thread's unstarted work.
    countOut(*inService_);
  }
}

}  // namespace pantrova::hub
