#pragma once
// One live WebSocket of an outlet: "hello" on open, "pong" to "ping", and
// events written one at a time from a bounded queue. A socket that falls
// behind by more than the queue holds is closed, never waited for.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <boost/beast/websocket.hpp>

#include "http/beast.h"

namespace pantrova::cloud::live {

// The close reasons the counter may show: sign in again for live updates.
inline constexpr const char* kRefusedReason = "Sign in again to receive live updates.";
inline constexpr const char* kSignedOutReason = "This session has ended. Sign in again to receive live updates.";

class LiveSocket : public std::enable_shared_from_this<LiveSocket> {
 public:
  using Stream = boost::beast::websocket::stream<http::beast::tcp_stream>;
  using OnClosed = std::function<void(const LiveSocket*)>;

  LiveSocket(http::beast::tcp_stream stream, OnClosed onClosed);
  // Completes the handshake; `accepted` false closes it at once with 1008 (policy violation).
  void open(http::BeastRequest request, bool accepted, std::string helloFrame);
  void send(std::string frame);  // any thread
  void close();                  // any thread: drops the connection (shutdown)
  // Any thread: a 1008 close frame with the reason, after the write under way.
  void closeForPolicy(std::string reason);

 private:
  void readNext();
  void onRead(http::beast::error_code error);
  void enqueue(std::string frame);
  void writeNext();
  void sendPolicyClose(const std::string& reason);
  void finish();

  Stream socket_;
  OnClosed onClosed_;
  http::beast::flat_buffer buffer_;
  std::deque<std::string> queue_;  // touched on the socket's strand only
  bool writing_ = false;
  bool closed_ = false;
  bool handshakeDone_ = false;
  std::optional<std::string> endedDuringHandshake_;  // the close reason that waits for it
};

}  // namespace pantrova::cloud::live
