#pragma once
// One TCP connection and one TCP listener with deadlines, the only socket code
// of the hub, the raw print client and the virtual printer, so that another
// platform's sockets fit behind this one header. Failures carry the system's
// own text; nothing here raises a signal or throws.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "pantrova/platform/socket_address.h"
#include "pantrova/platform/socket_stop.h"

namespace pantrova::platform {

// None when the step succeeded, otherwise the system's reason.
using SocketFailure = std::optional<std::string>;

// A connected TCP socket; the destructor closes it at once, without a
// shutdown handshake and without reading anything back.
class TcpConnection {
 public:
  enum class Received { Bytes, Closed, Failed, TimedOut, Stopped };

  // Connects to `address`, waiting at most `limit`, or answers why not
  // (refused, unreachable, "Connection timed out").
  [[nodiscard]] static std::variant<TcpConnection, std::string> connect(const SocketAddress& address,
                                                                        std::chrono::milliseconds limit);

  TcpConnection(TcpConnection&& other) noexcept;
  TcpConnection& operator=(TcpConnection&&) = delete;
  TcpConnection(const TcpConnection&) = delete;
  ~TcpConnection();

  [[nodiscard]] const SocketAddress& peer() const { return peer_; }

  // The longest a single receive call waits; no limit until set.
  void setReceiveLimit(std::chrono::milliseconds limit) { receiveLimit_ = limit; }
  // The longest a single send call waits for the peer to take bytes.
  [[nodiscard]] SocketFailure setSendLimit(std::chrono::milliseconds limit);

  // Appends what arrives, at most `most` bytes, to `buffer`. Waits no longer
  // than the receive limit, no later than `deadline` and not past `stop`.
  Received receiveInto(std::string& buffer, std::size_t most,
                       SocketClock::time_point deadline = SocketClock::time_point::max(),
                       const SocketStop* stop = nullptr);

  // Every byte of both pieces, in one stream and without copying them
  // together; partial sends are repeated, each waits at most the send limit.
  [[nodiscard]] SocketFailure sendAll(std::string_view head, std::string_view body = {});

  // Ends our side after an answer and discards up to `discardAtMost` bytes the
  // peer already sent, so that closing does not reset the connection before
  // the peer has read the answer.
  void finish(std::size_t discardAtMost);

  // Closes with a reset instead of an orderly end: the peer's next step fails at once.
  void closeWithReset();

 private:
  friend class TcpListener;
  TcpConnection(std::intptr_t handle, SocketAddress peer) : handle_(handle), peer_(peer) {}

  std::intptr_t handle_;
  SocketAddress peer_;
  std::optional<std::chrono::milliseconds> receiveLimit_;
};

// A listening TCP socket.
class TcpListener {
 public:
  struct AcceptFailed {};
  struct OtherFamily {};  // the peer is neither IPv4 nor IPv6; already closed
  struct Stopped {};      // the stop given to accept() was requested
  using Accepted = std::variant<TcpConnection, AcceptFailed, OtherFamily, Stopped>;

  // Listening on `address` (port 0 takes a free port), or the system's reason.
  // A `receiveBufferBytes` above 0 is the receive buffer of every accepted
  // connection, set before listening so that peers see a small window from the start.
  [[nodiscard]] static std::variant<TcpListener, std::string> open(const SocketAddress& address, int backlog,
                                                                   int receiveBufferBytes = 0);

  TcpListener(TcpListener&& other) noexcept;
  TcpListener& operator=(TcpListener&&) = delete;
  TcpListener(const TcpListener&) = delete;
  ~TcpListener();

  // The bound address as read back from the socket.
  [[nodiscard]] const SocketAddress& address() const { return address_; }
  [[nodiscard]] std::uint16_t port() const { return address_.port(); }

  // Waits for the next connection, or until `stop` is requested.
  [[nodiscard]] Accepted accept(const SocketStop* stop = nullptr);

 private:
  TcpListener(std::intptr_t handle, SocketAddress address) : handle_(handle), address_(address) {}

  std::intptr_t handle_;
  SocketAddress address_;
};

}  // namespace pantrova::platform
