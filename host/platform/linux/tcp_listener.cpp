#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "pantrova/platform/tcp_socket.h"
#include "socket_wait.h"

namespace pantrova::platform {

std::variant<TcpListener, std::string> TcpListener::open(const SocketAddress& address, int backlog,
                                                        int receiveBufferBytes) {
  const auto& raw = *static_cast<const sockaddr*>(address.system());
  // Non-blocking, so that a connection that went away between the wait and
  // the accept never leaves the accept hanging.
  const int fd = socket(raw.sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
  if (fd < 0) return internal::systemError(errno);
  // A server that closes its connections itself fills its port with TIME_WAIT
  // entries; without this a restart would find its own port "not free".
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  const bool ready =
      (receiveBufferBytes <= 0 ||
       setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes) == 0) &&
      bind(fd, &raw, static_cast<socklen_t>(address.systemSize())) == 0 && listen(fd, backlog) == 0;
  if (!ready) {
    const int error = errno;
    close(fd);
    return internal::systemError(error);
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  const bool readBack = getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0;
  return TcpListener(fd, readBack ? SocketAddress::fromSystem(&bound, length) : address);
}

TcpListener::TcpListener(TcpListener&& other) noexcept : handle_(other.handle_), address_(other.address_) {
  other.handle_ = -1;
}

TcpListener::~TcpListener() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

TcpListener::Accepted TcpListener::accept(const SocketStop* stop) {
  const int fd = static_cast<int>(handle_);
  for (;;) {
    if (internal::awaitSocket(fd, POLLIN, SocketClock::time_point::max(), stop) == internal::Waited::Stopped) {
      return Stopped{};
    }
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    const int accepted = accept4(fd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (accepted < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
    if (accepted < 0) return AcceptFailed{};
    TcpConnection connection(accepted, SocketAddress::fromSystem(&peer, length));
    if (!connection.peer().isIp()) return OtherFamily{};  // closed with `connection`
    return connection;
  }
}

}  // namespace pantrova::platform
