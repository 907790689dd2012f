#include "support/ws_client.h"

#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace pantrova::cloud::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

struct WsClient::Socket {
  // Declared before the stream built on it, so that it is destroyed after it.
  asio::io_context context;
  websocket::stream<beast::tcp_stream> stream{context};
  beast::flat_buffer buffer;
  bool closed = false;
};

namespace {

std::string encode(const std::string& text) {
  std::string out;
  // Unsigned, as isalnum must not be given a negative value and "%02X" would print one with extra
  // digits.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // Room for "%", two digits and the closing NUL: a space becomes "%20".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

WsClient::WsClient(unsigned short port, const std::string& token, const std::string& outletId,
                   int receiveBufferBytes, const std::string& origin)
    : socket_(std::make_unique<Socket>()) {
  // Set before the handshake, which builds the request the decorator changes.
  if (!origin.empty()) {
    socket_->stream.set_option(websocket::stream_base::decorator(
        [origin](websocket::request_type& request) { request.set(beast::http::field::origin, origin); }));
  }
  auto& lowest = beast::get_lowest_layer(socket_->stream);
  lowest.expires_after(std::chrono::seconds(30));
  // The size has to be set before connecting, when TCP settles its window scaling, so the socket
  // is opened by hand.
  if (receiveBufferBytes > 0) {
    lowest.socket().open(asio::ip::tcp::v4());
    lowest.socket().set_option(asio::socket_base::receive_buffer_size(receiveBufferBytes));
  }
  lowest.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  socket_->stream.handshake("127.0.0.1:" + std::to_string(port),
                            "/ws/v1/outlet?token=" + encode(token) + "&outletId=" + encode(outletId));
  // Left in place, the 30 seconds would cut off a later async_read.
  lowest.expires_never();
}

WsClient::~WsClient() {
  if (socket_->closed) return;
  beast::error_code ignored;
  beast::get_lowest_layer(socket_->stream).socket().close(ignored);
}

void WsClient::send(const nlohmann::json& frame) { sendText(frame.dump()); }

void WsClient::sendText(const std::string& text) {
  socket_->stream.text(true);
  socket_->stream.write(asio::buffer(text));
}

std::optional<nlohmann::json> WsClient::read(std::chrono::milliseconds deadline) {
  if (socket_->closed) return std::nullopt;
  auto& s = *socket_;
  std::optional<nlohmann::json> frame;
  bool done = false;
  s.stream.async_read(s.buffer, [&](beast::error_code error, std::size_t) {
    done = true;
    if (error) {
      s.closed = true;
      return;
    }
    // Parsed without exceptions: text that is not JSON comes back as a discarded value, not as an
    // empty optional.
    frame = nlohmann::json::parse(beast::buffers_to_string(s.buffer.data()), nullptr, false);
    s.buffer.consume(s.buffer.size());
  });
  // A context that ran out of work in an earlier read stays stopped until restarted.
  s.context.restart();
  s.context.run_for(deadline);
  if (!done) {
    // The read is abandoned with the socket: a test that timed out is over.
    beast::error_code ignored;
    // Closing makes the pending read complete with an error, and running the context again lets
    // its handler finish while the locals it refers to still exist.
    beast::get_lowest_layer(s.stream).socket().close(ignored);
    s.context.restart();
    s.context.run();
    s.closed = true;
  }
  return frame;
}

std::optional<nlohmann::json> WsClient::readType(const std::string& type, std::chrono::milliseconds deadline) {
  auto until = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < until) {
    // Skipped frames do not extend the deadline: of 500 ms, a frame skipped after 200 leaves 300
    // for the next read.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    auto frame = read(left);
    if (!frame) return std::nullopt;
    // value() throws on anything but an object, so the kind is checked first.
    if (frame->is_object() && frame->value("type", "") == type) return frame;
  }
  return std::nullopt;
}

// A connection lost without a close frame gives 0 too, as the stream then has no reason to report.
int WsClient::closeCode() const { return socket_->closed ? static_cast<int>(socket_->stream.reason().code) : 0; }

}  // namespace pantrova::cloud::testing
