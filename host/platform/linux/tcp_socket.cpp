/*
 * Opens, reads, writes and ends TCP connections, with a time limit on the steps that may wait.
 * Connecting runs non-blocking so that poll can bound it, then the socket is switched to blocking,
 * where sends are bounded by the socket's own send timeout and receives by a poll before recv.
 * Each TcpConnection owns the descriptor in handle_, and -1 means it owns none, which is how the
 * move, the reset and the destructor avoid closing one twice.
 */
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>

#include "pantrova/platform/tcp_socket.h"
#include "socket_wait.h"

namespace pantrova::platform {
namespace {

int fdOf(std::intptr_t handle) { return static_cast<int>(handle); }

// Reads the flags first and changes O_NONBLOCK alone, so the other flags of the descriptor
// survive.
bool setBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  return fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// The outcome of a non-blocking connect: its errno, 0 once connected.
int awaitConnect(int fd, std::chrono::milliseconds limit) {
  if (internal::awaitSocket(fd, POLLOUT, SocketClock::now() + limit, nullptr) != internal::Waited::Ready) {
    return ETIMEDOUT;
  }
  // A socket turns writable when the attempt is over, whether it worked or not, so only SO_ERROR
  // tells a connection from a refusal.
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

// Splits the limit into whole seconds and the rest in microseconds, which must stay below a
// million: 1500 ms becomes 1 s and 500000 us. Zero gives an all-zero timeval, which the socket
// option takes as no limit at all.
timeval asTimeval(std::chrono::milliseconds limit) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
  timeval value{};
  value.tv_sec = static_cast<time_t>(seconds.count());
  value.tv_usec = static_cast<suseconds_t>(std::chrono::microseconds(limit - seconds).count());
  return value;
}

}  // namespace

std::variant<TcpConnection, std::string> TcpConnection::connect(const SocketAddress& address,
                                                                std::chrono::milliseconds limit) {
  const auto& raw = *static_cast<const sockaddr*>(address.system());
  // `connection` owns the descriptor from here, so each early return closes it; a failed socket()
  // leaves a negative handle, which the destructor skips.
  TcpConnection connection(socket(raw.sa_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP), address);
  const int fd = fdOf(connection.handle_);
  if (fd < 0 || !setBlocking(fd, false)) return internal::systemError(errno);
  int error = 0;
  if (::connect(fd, &raw, static_cast<socklen_t>(address.systemSize())) != 0) {
    // EINPROGRESS is the normal answer of a non-blocking connect; any other error is final at
    // once.
    error = errno == EINPROGRESS ? awaitConnect(fd, limit) : errno;
  }
  if (error != 0) return internal::systemError(error);
  // Blocking from here on, so that the send limit is the system's own.
  if (!setBlocking(fd, true)) return internal::systemError(errno);
  return connection;
}

TcpConnection::TcpConnection(TcpConnection&& other) noexcept
    : handle_(other.handle_), peer_(other.peer_), receiveLimit_(other.receiveLimit_) {
  other.handle_ = -1;
}

TcpConnection::~TcpConnection() {
  if (handle_ >= 0) close(fdOf(handle_));
}

SocketFailure TcpConnection::setSendLimit(std::chrono::milliseconds limit) {
  const timeval value = asTimeval(limit);
  if (setsockopt(fdOf(handle_), SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value) != 0) {
    return internal::systemError(errno);
  }
  return std::nullopt;
}

TcpConnection::Received TcpConnection::receiveInto(std::string& buffer, std::size_t most,
                                                   SocketClock::time_point deadline, const SocketStop* stop) {
  // The wait comes before recv, so the per-call limit is kept here: a peer
  // silent for that long is cut even with time left before the deadline.
  const auto limitEnds =
      receiveLimit_ && deadline - SocketClock::now() > *receiveLimit_ ? SocketClock::now() + *receiveLimit_ : deadline;
  switch (internal::awaitSocket(fdOf(handle_), POLLIN, limitEnds, stop)) {
    case internal::Waited::TimedOut: return Received::TimedOut;
    case internal::Waited::Stopped: return Received::Stopped;
    case internal::Waited::Ready: break;
  }
  const std::size_t had = buffer.size();
  // recv writes straight into the string, so it is grown first and cut to what came afterwards: 5
  // bytes held and 64 asked for make 69, and 4 received leave 9. On a close or an error it shrinks
  // back to its old length.
  buffer.resize(had + most);
  ssize_t got = 0;
  do {
    got = recv(fdOf(handle_), buffer.data() + had, most, 0);
  } while (got < 0 && errno == EINTR);
  // Saved at once, as later calls may change errno.
  const int error = errno;
  buffer.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  if (got > 0) return Received::Bytes;
  if (got == 0) return Received::Closed;
  return error == EAGAIN || error == EWOULDBLOCK ? Received::TimedOut : Received::Failed;
}

SocketFailure TcpConnection::sendAll(std::string_view head, std::string_view body) {
  while (!head.empty() || !body.empty()) {
    iovec pieces[2] = {{const_cast<char*>(head.data()), head.size()}, {const_cast<char*>(body.data()), body.size()}};
    msghdr message{};
    // Once the head is gone, only the second piece is handed over.
    message.msg_iov = head.empty() ? pieces + 1 : pieces;
    message.msg_iovlen = head.empty() ? 1 : 2;
    // MSG_NOSIGNAL: a peer that hung up must not end the process with SIGPIPE.
    const ssize_t sent = sendmsg(fdOf(handle_), &message, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    // A send limit that ran out also ends here, as EAGAIN; part of the data may have left by then.
    if (sent < 0) return internal::systemError(errno);
    // The system may take less than offered. With a head of 4 and a body of 3 bytes, 5 sent
    // empties the head and takes 1 from the body, so the next round sends the last 2.
    const std::size_t fromHead = std::min(head.size(), static_cast<std::size_t>(sent));
    head.remove_prefix(fromHead);
    body.remove_prefix(static_cast<std::size_t>(sent) - fromHead);
  }
  return std::nullopt;
}

void TcpConnection::finish(std::size_t discardAtMost) {
  // Ends only the sending side: the peer reads what was sent and then the end of the stream, while
  // this side can still read.
  shutdown(fdOf(handle_), SHUT_WR);
  // Bounded, so a peer that keeps sending cannot hold the caller here.
  char scratch[8192];
  std::size_t discarded = 0;
  while (discarded < discardAtMost) {
    // Closing with unread bytes makes the system send a reset, which can cost the peer the answer.
    // MSG_DONTWAIT takes only what has already arrived. The limit is checked before each read, so
    // the last one may pass it by less than one scratch buffer.
    const ssize_t got = recv(fdOf(handle_), scratch, sizeof scratch, MSG_DONTWAIT);
    if (got <= 0) break;
    discarded += static_cast<std::size_t>(got);
  }
}

void TcpConnection::closeWithReset() {
  // Linger switched on with zero seconds makes close drop unsent data and send a reset instead of
  // the orderly end.
  const linger reset{1, 0};
  setsockopt(fdOf(handle_), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(fdOf(handle_));
  // The number may soon belong to another descriptor, so the destructor must not close it again.
  handle_ = -1;
}

}  // namespace pantrova::platform
