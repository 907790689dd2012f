#pragma once
// One keep-alive HTTP connection.
#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "http/server.h"

namespace pantrova::cloud::http {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, const ServerHandlers& handlers, asio::thread_pool::executor_type workers,
              std::shared_ptr<std::atomic<std::size_t>> openConnections);
  ~HttpSession();
  void start();

 private:
  void read();
  void onRead(beast::error_code error);
  BeastResponse answer(const BeastRequest& request, const Target& target) const;  // never throws
  void respond(BeastResponse response, bool keepAlive);
  void refuse(beast::http::status status, const char* code, const char* message);
  void close();
  void lingerThenClose();
  void dropUntilEnd();

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<beast::http::request_parser<beast::http::string_body>> parser_;
  std::shared_ptr<BeastResponse> pending_;  // alive until written
  const ServerHandlers& handlers_;
  asio::thread_pool::executor_type workers_;
  std::shared_ptr<std::atomic<std::size_t>> openConnections_;
  std::string clientAddress_;
  bool firstRequest_ = true;
  bool refused_ = false;         // the answer is a refusal: linger before the close
  std::size_t lingered_ = 0;     // bytes dropped while lingering
  std::array<char, 16 * 1024> dropped_;
};

// The error envelope for failures found before the router (limits, bad targets).
BeastResponse plainErrorResponse(beast::http::status status, const char* code, const char* message,
                                 unsigned version);

}  // namespace pantrova::cloud::http
