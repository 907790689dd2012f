#pragma once
// The POSIX socket steps of a raw TCP print. Each step answers the system's
// own error text on failure, so the command can word its sentence around it.
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace pantrova::printing::internal {

// Closes the socket without a shutdown handshake; nothing is read back.
class SocketFd {
 public:
  explicit SocketFd(int fd) : fd_(fd) {}
  SocketFd(SocketFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  SocketFd& operator=(SocketFd&&) = delete;
  SocketFd(const SocketFd&) = delete;
  ~SocketFd();
  int get() const { return fd_; }

 private:
  int fd_;
};

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

struct LookupFailed {
  std::string reason;
};
struct NoAddress {};

// The first address the system resolver gives for host and port (literal
// IPv4 and IPv6 addresses need no lookup).
std::variant<SocketAddress, LookupFailed, NoAddress> firstAddress(const std::string& host, std::uint16_t port);

using ErrorText = std::optional<std::string>;

// A connected blocking socket, or the reason it did not connect in time.
std::variant<SocketFd, std::string> connectWithin(const SocketAddress& address, std::chrono::milliseconds limit);

ErrorText setSendLimit(const SocketFd& socket, std::chrono::milliseconds limit);

// Repeats partial sends until every byte is out; each send waits at most the
// socket's send limit.
ErrorText sendAll(const SocketFd& socket, std::string_view bytes);

}  // namespace pantrova::printing::internal
