#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "pantrova/platform/tcp_socket.h"
#include "pantrova/hub/transport_limits.h"

namespace pantrova::hub {
namespace {

using Clock = std::chrono::steady_clock;

std::string systemError(int code) { return std::generic_category().message(code); }

timeval asTimeval(std::chrono::milliseconds limit) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
  timeval value{};
  value.tv_sec = static_cast<time_t>(seconds.count());
  value.tv_usec = static_cast<suseconds_t>(std::chrono::microseconds(limit - seconds).count());
  return value;
}

// Waits until the socket is readable; false when the deadline passed first.
bool awaitReadable(int fd, Clock::time_point deadline) {
  pollfd watch{fd, POLLIN, 0};
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    const int ready = poll(&watch, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // let recv report the failure
  }
}

// The peer's address as text, or empty for a family other than IPv4 and IPv6.
std::string addressText(const sockaddr_storage& peer) {
  char text[INET6_ADDRSTRLEN] = {};
  const void* raw = nullptr;
  if (peer.ss_family == AF_INET) raw = &reinterpret_cast<const sockaddr_in&>(peer).sin_addr;
  if (peer.ss_family == AF_INET6) raw = &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
  if (raw == nullptr || inet_ntop(peer.ss_family, raw, text, sizeof text) == nullptr) return {};
  return text;
}

}  // namespace

Connection::Connection(int fd, std::string peerAddress) : fd_(fd), peerAddress_(std::move(peerAddress)) {}

Connection::Connection(Connection&& other) noexcept
    : fd_(other.fd_), peerAddress_(std::move(other.peerAddress_)), receiveLimit_(other.receiveLimit_) {
  other.fd_ = -1;
}

Connection::~Connection() {
  if (fd_ >= 0) close(fd_);
}

bool Connection::setTimeLimits(std::chrono::milliseconds receive, std::chrono::milliseconds send) {
  receiveLimit_ = receive;
  const timeval receiveLimit = asTimeval(receive);
  const timeval sendLimit = asTimeval(send);
  return setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &receiveLimit, sizeof receiveLimit) == 0 &&
         setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit) == 0;
}

Connection::Received Connection::receiveInto(std::string& buffer, std::size_t most, Clock::time_point deadline) {
  // The wait comes before recv, so the per-call limit is kept here: a peer
  // silent for that long is cut even with time left before the deadline.
  const auto limitEnds = receiveLimit_ ? std::min(deadline, Clock::now() + *receiveLimit_) : deadline;
  if (!awaitReadable(fd_, limitEnds)) return Received::TimedOut;
  const std::size_t had = buffer.size();
  buffer.resize(had + most);
  ssize_t got = 0;
  do {
    got = recv(fd_, buffer.data() + had, most, 0);
  } while (got < 0 && errno == EINTR);
  const int error = errno;
  buffer.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  if (got > 0) return Received::Bytes;
  if (got == 0) return Received::Closed;
  return error == EAGAIN || error == EWOULDBLOCK ? Received::TimedOut : Received::Failed;
}

bool Connection::sendAll(std::string_view head, std::string_view body) {
  while (!head.empty() || !body.empty()) {
    iovec pieces[2] = {{const_cast<char*>(head.data()), head.size()}, {const_cast<char*>(body.data()), body.size()}};
    msghdr message{};
    message.msg_iov = head.empty() ? pieces + 1 : pieces;
    message.msg_iovlen = head.empty() ? 1 : 2;
    const ssize_t sent = sendmsg(fd_, &message, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    const std::size_t fromHead = std::min(head.size(), static_cast<std::size_t>(sent));
    head.remove_prefix(fromHead);
    body.remove_prefix(static_cast<std::size_t>(sent) - fromHead);
  }
  return true;
}

void Connection::finish() {
  shutdown(fd_, SHUT_WR);
  // Bounded, so a peer that keeps sending cannot hold the thread here.
  char scratch[limits::kReceiveChunkBytes];
  std::size_t discarded = 0;
  while (discarded < limits::kMaxHeaderBlockBytes + limits::kMaxBodyBytes) {
    const ssize_t got = recv(fd_, scratch, sizeof scratch, MSG_DONTWAIT);
    if (got <= 0) break;
    discarded += static_cast<std::size_t>(got);
  }
}

std::variant<Listener, std::string> Listener::open(std::uint16_t port, int backlog) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd < 0) return systemError(errno);
  // The hub closes every connection itself, so its port is full of TIME_WAIT
  // entries; without this a restart would find its own port "not free".
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(port);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0) {
    const int error = errno;
    close(fd);
    return systemError(error);
  }
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  const bool readBack = getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0;
  return Listener(fd, readBack ? ntohs(bound.sin_port) : port);
}

Listener::Listener(Listener&& other) noexcept
    : fd_(other.fd_), port_(other.port_), interrupted_(other.interrupted_.load()) {
  other.fd_ = -1;
}

Listener::~Listener() {
  if (fd_ >= 0) close(fd_);
}

Listener::Accepted Listener::accept() {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  const int fd = accept4(fd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  if (interrupted_.load()) {
    if (fd >= 0) close(fd);
    return Interrupted{};
  }
  if (fd < 0) return AcceptFailed{};
  std::string text = addressText(peer);
  if (text.empty()) {
    close(fd);
    return OtherFamily{};
  }
  return Connection(fd, std::move(text));
}

void Listener::interrupt() {
  interrupted_.store(true);
  // Wakes a thread blocked in accept() on this socket.
  shutdown(fd_, SHUT_RDWR);
}

}  // namespace pantrova::hub
