#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The few socket steps the hub's server takes, so that another platform's
// sockets fit behind the same interface. Failures carry the system's own text.
namespace pantrova::hub {

// One accepted TCP connection; the destructor closes it.
class Connection {
 public:
  enum class Received { Bytes, Closed, Failed, TimedOut };

  Connection(int fd, std::string peerAddress);
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&&) = delete;
  Connection(const Connection&) = delete;
  ~Connection();

  [[nodiscard]] const std::string& peerAddress() const { return peerAddress_; }

  // The limit of each single receive and send call. False when refused.
  bool setTimeLimits(std::chrono::milliseconds receive, std::chrono::milliseconds send);

  // Appends what arrives, at most `most` bytes, to `buffer`; waits no longer
  // than the receive limit of setTimeLimits and no later than `deadline`.
  Received receiveInto(std::string& buffer, std::size_t most, std::chrono::steady_clock::time_point deadline);

  // Every byte of both pieces, in one stream and without copying them
  // together, or false; a peer that hung up never raises a signal.
  bool sendAll(std::string_view head, std::string_view body = {});

  // Ends our side after the answer and discards what the peer already sent, so
  // that closing does not reset the connection before the peer read the answer.
  void finish();

 private:
  int fd_;
  std::string peerAddress_;
  // No limit of its own until setTimeLimits.
  std::optional<std::chrono::milliseconds> receiveLimit_;
};

// A TCP socket listening on every IPv4 interface.
class Listener {
 public:
  struct AcceptFailed {};
  struct OtherFamily {};  // the peer is neither IPv4 nor IPv6; already closed
  struct Interrupted {};  // interrupt() was called
  using Accepted = std::variant<Connection, AcceptFailed, OtherFamily, Interrupted>;

  // Listening on 0.0.0.0:port (0 takes a free port), or the system's reason.
  [[nodiscard]] static std::variant<Listener, std::string> open(std::uint16_t port, int backlog);

  Listener(Listener&& other) noexcept;
  Listener& operator=(Listener&&) = delete;
  Listener(const Listener&) = delete;
  ~Listener();

  // The bound port as read back from the socket.
  [[nodiscard]] std::uint16_t port() const { return port_; }

  // Waits for the next connection.
  [[nodiscard]] Accepted accept();
  // Wakes a waiting accept() and makes every later one answer Interrupted.
  void interrupt();

 private:
  Listener(int fd, std::uint16_t port) : fd_(fd), port_(port) {}

  int fd_;
  std::uint16_t port_;
  std::atomic<bool> interrupted_{false};
};

}  // namespace pantrova::hub
