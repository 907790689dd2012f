/*
 * Accepts connections and gives each an HttpSession, with network threads running the io_context
 * and a separate pool running blocking handlers. Sessions refer to the server's handlers_ and
 * share its connection counter. Call listen() before start(), so that run() finds the pending
 * accept and does not return for lack of work.
 */
#include "http/server.h"

#include <iostream>

#include "http/http_session.h"
#include "http/limits.h"

namespace pantrova::cloud::http {

Server::Server(ServerHandlers handlers, unsigned networkThreads, unsigned workerThreads)
    : handlers_(std::move(handlers)), threadCount_(networkThreads == 0 ? 1 : networkThreads),
      context_(static_cast<int>(threadCount_)), workers_(workerThreads == 0 ? 1 : workerThreads),
      acceptor_(asio::make_strand(context_)) {}

Server::~Server() {
  // The threads use the members, so they must be joined before those are destroyed.
  stop();
  wait();
}

unsigned short Server::listen(const std::string& address, unsigned short port) {
  tcp::endpoint endpoint{asio::ip::make_address(address), port};
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
  accept();
  return acceptor_.local_endpoint().port();
}

void Server::accept() {
  // A strand per connection keeps a session's callbacks from overlapping on several network
  // threads.
  acceptor_.async_accept(asio::make_strand(context_), [this](beast::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (!error) {
      // With 1024 open, the next connection is closed without an answer.
      if (*openConnections_ >= kMaxConnections) {
        beast::error_code ignored;
        socket.close(ignored);
      } else {
        std::make_shared<HttpSession>(std::move(socket), handlers_, workers_.get_executor(), openConnections_)->start();
      }
    } else {
      std::cerr << "[http] accept failed: " << error.message() << "\n";
    }
    if (acceptor_.is_open()) accept();
  });
}

void Server::start() {
  for (unsigned i = 0; i < threadCount_; ++i) {
    threads_.emplace_back([this] {
      for (;;) {
        try {
          // An exception from a callback leaves run(), so the loop enters it again; a normal
          // return ends the thread.
          context_.run();
          return;
        } catch (const std::exception& error) {
          std::cerr << "[http] worker error: " << error.what() << "\n";
        }
      }
    });
  }
}

void Server::stopAccepting() {
  // Posted to the acceptor's strand, because closing it during accept() on another thread would be
  // a race.
  asio::post(acceptor_.get_executor(), [this] {
    beast::error_code ignored;
    acceptor_.close(ignored);
  });
}

void Server::stop() {
  stopAccepting();
  context_.stop();
  workers_.stop();
}

void Server::wait() {
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
  workers_.join();
}

}  // namespace pantrova::cloud::http
