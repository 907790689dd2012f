#pragma once
// HTTP/1.1 server on a small thread pool: accepts, reads each request with
// the limits of http/limits.h, answers through the handler and keeps the
// connection alive; WebSocket upgrades are handed to their own handler.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http/beast.h"
#include "http/url.h"

namespace pantrova::cloud::http {

// Every handler gets the request's target decoded once, by the session:
// whatever decides where a request goes sees the same path.
struct ServerHandlers {
  // Runs on a worker thread; may block on the database. `clientAddress` is
  // the peer's IP address as the socket saw it (never a header's claim).
  std::function<BeastResponse(const BeastRequest&, const Target&, const std::string& clientAddress)> handle;
  // Requests that `handle` answers without waiting (health, preflight, UI
  // files): answered on the network thread, never queued behind the API.
  std::function<bool(const BeastRequest&, const Target&)> answersAtOnce;
  // Takes over the connection of a WebSocket upgrade request from an allowed origin.
  std::function<void(beast::tcp_stream stream, BeastRequest request, Target target)> upgrade;
};

class Server {
 public:
  // `networkThreads` read, write and push live events; `workerThreads` run the handlers.
  Server(ServerHandlers handlers, unsigned networkThreads, unsigned workerThreads);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and starts accepting; port 0 picks a free one. Returns the bound port.
  unsigned short listen(const std::string& address, unsigned short port);
  void start();           // runs the pool threads
  void stopAccepting();   // no new connections; the open ones go on
  void stop();            // stops accepting and ends the pool
  void wait();   // until stop()
  asio::io_context& context() { return context_; }

 private:
  void accept();

  ServerHandlers handlers_;
  unsigned threadCount_;
  asio::io_context context_;
  asio::thread_pool workers_;
  tcp::acceptor acceptor_;
  std::vector<std::thread> threads_;
  std::shared_ptr<std::atomic<std::size_t>> openConnections_ = std::make_shared<std::atomic<std::size_t>>(0);
};

}  // namespace pantrova::cloud::http
