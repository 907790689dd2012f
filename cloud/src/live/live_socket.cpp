#include "live/live_socket.h"

#include <nlohmann/json.hpp>

#include "http/json_depth.h"
#include "http/limits.h"

namespace pantrova::cloud::live {

namespace websocket = boost::beast::websocket;
namespace asio = http::asio;

namespace {

// Only "ping" is answered; any other frame, well formed or not, is ignored
// and the socket reads on.
bool isPing(const std::string& text) {
  if (http::nestsDeeperThan(text, http::kMaxJsonDepth)) return false;
  auto frame = nlohmann::json::parse(text, nullptr, false);
  if (!frame.is_object()) return false;
  auto type = frame.find("type");
  return type != frame.end() && type->is_string() && type->get_ref<const std::string&>() == "ping";
}

}  // namespace

LiveSocket::LiveSocket(http::beast::tcp_stream stream, OnClosed onClosed)
    : socket_(std::move(stream)), onClosed_(std::move(onClosed)) {}

void LiveSocket::open(http::BeastRequest request, bool accepted, std::string helloFrame) {
  websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(boost::beast::role_type::server);
  timeouts.handshake_timeout = http::kWsHandshakeDeadline;
  socket_.set_option(timeouts);
  socket_.read_message_max(http::kMaxWsMessageBytes);
  http::beast::error_code ignored;
  http::beast::get_lowest_layer(socket_).socket().set_option(
      asio::socket_base::send_buffer_size(http::kWsSendBufferBytes), ignored);
  // A call's events are small frames written one after another: each leaves
  // at once instead of waiting for the acknowledgement of the one before.
  http::beast::get_lowest_layer(socket_).socket().set_option(asio::ip::tcp::no_delay(true), ignored);
  auto self = shared_from_this();
  auto requestHolder = std::make_shared<http::BeastRequest>(std::move(request));
  socket_.async_accept(*requestHolder, [self, requestHolder, accepted, hello = std::move(helloFrame)](
                                           http::beast::error_code error) mutable {
    self->handshakeDone_ = true;
    if (error) return self->finish();
    if (!accepted) return self->sendPolicyClose(kRefusedReason);
    if (self->endedDuringHandshake_) return self->sendPolicyClose(*self->endedDuringHandshake_);
    // Events that came during the handshake waited; "hello" still goes first.
    self->queue_.push_front(std::move(hello));
    self->writeNext();
    self->readNext();
  });
}

void LiveSocket::readNext() {
  socket_.async_read(buffer_, [self = shared_from_this()](http::beast::error_code error, std::size_t) {
    self->onRead(error);
  });
}

void LiveSocket::onRead(http::beast::error_code error) {
  if (error) return finish();
  const bool ping = isPing(http::beast::buffers_to_string(buffer_.data()));
  buffer_.consume(buffer_.size());
  if (ping) enqueue(nlohmann::json{{"type", "pong"}, {"payload", nlohmann::json::object()}}.dump());
  readNext();
}

void LiveSocket::send(std::string frame) {
  asio::post(socket_.get_executor(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
    self->enqueue(std::move(frame));
  });
}

void LiveSocket::enqueue(std::string frame) {
  if (closed_) return;
  // The frame being written counts as well, as it leaves the queue only when its write ends.
  if (queue_.size() >= http::kMaxWsQueuedEvents) {
    // Too far behind to catch up: drop it; the counter reconnects and reloads.
    closed_ = true;
    http::beast::error_code ignored;
    // Closing the TCP socket makes pending operations fail, and their callbacks then reach
    // finish().
    http::beast::get_lowest_layer(socket_).socket().close(ignored);
    return;
  }
  // push_back on a deque leaves references to its elements valid, so the front frame can be in use
  // by a write.
  queue_.push_back(std::move(frame));
  // Nothing is written before the handshake's end: the stream has no role yet.
  if (!writing_ && handshakeDone_) writeNext();
}

void LiveSocket::writeNext() {
  if (queue_.empty() || closed_) {
    writing_ = false;
    return;
  }
  writing_ = true;
  socket_.text(true);
  // Beast allows one write at a time and does not copy the data, so the frame stays at the front
  // until the callback.
  socket_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](http::beast::error_code error,
                                                                                   std::size_t) {
    self->queue_.pop_front();
    if (error) return self->finish();
    self->writeNext();
  });
}

// Also ends a close handshake under way: a peer that never answers it
// must not hold the socket (or a stop) for the close deadline.
void LiveSocket::close() {
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    self->closed_ = true;
    http::beast::error_code ignored;
    http::beast::get_lowest_layer(self->socket_).socket().close(ignored);
  });
}

void LiveSocket::closeForPolicy(std::string reason) {
  asio::post(socket_.get_executor(), [self = shared_from_this(), reason = std::move(reason)] {
    if (self->closed_) return;
    // A close frame may not cross the handshake: it waits for its end.
    if (!self->handshakeDone_) return void(self->endedDuringHandshake_ = reason);
    self->sendPolicyClose(reason);
  });
}

// On the strand. Beast lets the close frame wait for a write under way; the
// read under way then ends with the peer's answer.
void LiveSocket::sendPolicyClose(const std::string& reason) {
  // Set first, so writeNext() sends no more queued events and later calls do nothing.
  closed_ = true;
  socket_.async_close(websocket::close_reason(websocket::close_code::policy_error, reason),
                      [self = shared_from_this()](http::beast::error_code) { self->finish(); });
}

void LiveSocket::finish() {
  closed_ = true;
  if (onClosed_) {
    // Reads, writes and the close may each end here; moving the callback out first means the owner
    // is told once.
    auto onClosed = std::move(onClosed_);
    onClosed_ = nullptr;
    onClosed(this);
  }
}

}  // namespace pantrova::cloud::live
