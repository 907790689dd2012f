/*
 * Resolves, connects and sends over a plain TCP socket, with a time limit on waiting. The connect
 * runs in non-blocking mode so that poll can bound it; the socket then returns to blocking mode,
 * where the send limit takes effect. Failures come back as system text taken from errno or the
 * resolver.
 */
#include "tcp_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace pantrova::printing::internal {
namespace {

using Clock = std::chrono::steady_clock;

// The errno text, thread-safe (several prints may run at once).
std::string systemError(int code) { return std::generic_category().message(code); }

// Reads the current flags first and changes only O_NONBLOCK, so other status flags survive.
bool setBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  return fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// Waits for a non-blocking connect to finish; answers its errno (0 = connected).
int awaitConnect(int fd, std::chrono::milliseconds limit) {
  // The deadline is fixed once, so a signal cannot extend the wait: with a limit of 5000 ms and an
  // interruption after 1200 ms, the next poll waits at most 3800 ms.
  const auto deadline = Clock::now() + limit;
  pollfd watch{fd, POLLOUT, 0};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    const int ready = poll(&watch, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return errno;
    if (ready == 0) return ETIMEDOUT;
    int error = 0;
    socklen_t length = sizeof error;
    // A failed connect also wakes poll, so readiness alone does not mean connected; SO_ERROR holds
    // the real outcome.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
  }
}

}  // namespace

SocketFd::~SocketFd() {
  if (fd_ >= 0) close(fd_);
}

std::variant<SocketAddress, LookupFailed, NoAddress> firstAddress(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (status != 0) {
    // EAI_SYSTEM means that the cause is in errno; the other codes have their own resolver texts.
    return LookupFailed{status == EAI_SYSTEM ? systemError(errno) : gai_strerror(status)};
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, freeaddrinfo);
  if (found == nullptr || found->ai_addrlen > sizeof(sockaddr_storage)) return NoAddress{};
  SocketAddress address;
  std::memcpy(&address.storage, found->ai_addr, found->ai_addrlen);
  address.length = found->ai_addrlen;
  return address;
}

std::variant<SocketFd, std::string> connectWithin(const SocketAddress& address, std::chrono::milliseconds limit) {
  SocketFd socket(::socket(address.storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
  if (socket.get() < 0 || !setBlocking(socket.get(), false)) return systemError(errno);
  int error = 0;
  // EINPROGRESS is the normal answer of a non-blocking connect. Any other error is final and skips
  // the wait.
  if (connect(socket.get(), reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
    error = errno == EINPROGRESS ? awaitConnect(socket.get(), limit) : errno;
  }
  if (error != 0) return systemError(error);
  if (!setBlocking(socket.get(), true)) return systemError(errno);
  return socket;
}

ErrorText setSendLimit(const SocketFd& socket, std::chrono::milliseconds limit) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
  timeval value{};
  value.tv_sec = static_cast<time_t>(seconds.count());
  // The part below a whole second goes into tv_usec: 2500 ms becomes tv_sec 2 and tv_usec 500000.
  value.tv_usec = static_cast<suseconds_t>(std::chrono::microseconds(limit - seconds).count());
  if (setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value) != 0) return systemError(errno);
  return std::nullopt;
}

ErrorText sendAll(const SocketFd& socket, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL: a printer that hangs up must not end the host with SIGPIPE.
    const ssize_t sent = send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) return systemError(errno);
    // Drops only what the kernel took, so the next round starts at the first unsent byte.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return std::nullopt;
}

}  // namespace pantrova::printing::internal
