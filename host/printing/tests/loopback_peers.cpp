/*
 * Plays the printer's side of TCP connections for the tests. Each peer owns a Listener on a port
 * the kernel picks, and tests aim their prints at that port. CaptureServer and HangUpPeer work on
 * a background thread that their destructor joins, while UnansweredListener only holds connections
 * open. Captured bytes pass from the serving thread to the test through a queue guarded by a
 * mutex. Setup errors are thrown as runtime_error.
 */
#include "loopback_peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pantrova::printing::testing {
namespace {

// Waits are cut into slices of this length, so a serving thread notices the stop flag soon after
// it is set.
constexpr int kPollMs = 50;

[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Also true when the peer has closed or the socket has an error; the read that follows tells these
// apart.
bool readable(int fd, int timeoutMs) {
  pollfd watch{fd, POLLIN, 0};
  return poll(&watch, 1, timeoutMs) > 0;
}

}  // namespace

Listener::Listener(const std::string& address, int backlog, int receiveBuffer) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  // Only an IPv6 address contains a colon, so that is enough to choose the family.
  if (address.find(':') != std::string::npos) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    v6->sin6_family = AF_INET6;
    if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) != 1) fail("bad address " + address);
    length = sizeof *v6;
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    v4->sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) != 1) fail("bad address " + address);
    length = sizeof *v4;
  }
  fd_ = socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) fail("socket");
  // Set before listen so that accepted connections inherit it.
  if (receiveBuffer > 0 && setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer) != 0) {
    fail("SO_RCVBUF");
  }
  // The port in storage is still 0, which makes the kernel choose a free one; getsockname below
  // reads it back.
  if (bind(fd_, reinterpret_cast<sockaddr*>(&storage), length) != 0) fail("bind " + address);
  if (listen(fd_, backlog) != 0) fail("listen");
  if (getsockname(fd_, reinterpret_cast<sockaddr*>(&storage), &length) != 0) fail("getsockname");
  port_ = ntohs(storage.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
}

Listener::~Listener() {
  if (fd_ >= 0) close(fd_);
}

// The thread is the last member declared, so the listener, lock and queue exist before serve()
// starts using them.
CaptureServer::CaptureServer(const std::string& address, std::optional<Pace> pace, int receiveBuffer)
    : listener_(address, 16, receiveBuffer), pace_(pace), thread_([this] { serve(); }) {}

CaptureServer::~CaptureServer() {
  // The flag must be set before the join, since serve() loops until it sees it.
  stopping_ = true;
  thread_.join();
}

std::optional<std::string> CaptureServer::nextConnection(std::chrono::seconds ceiling) {
  std::unique_lock lock(mutex_);
  // The condition is tested before waiting, so a connection that ended earlier is returned at
  // once.
  if (!ended_.wait_for(lock, ceiling, [this] { return !finished_.empty(); })) return std::nullopt;
  std::string bytes = std::move(finished_.front());
  finished_.pop_front();
  return bytes;
}

void CaptureServer::serve() {
  while (!stopping_) {
    if (!readable(listener_.fd(), kPollMs)) continue;
    const int connection = accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    auto bytes = readUntilClosed(connection);
    close(connection);
    // None means a stop in mid-connection; the partial bytes are dropped rather than queued as a
    // finished print.
    if (!bytes) return;
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(*bytes));
    ended_.notify_all();
  }
}

// None when the server is being stopped.
std::optional<std::string> CaptureServer::readUntilClosed(int connection) {
  std::string bytes;
  std::string buffer(65536, '\0');
  std::size_t sincePause = 0;
  for (;;) {
    if (stopping_) return std::nullopt;
    if (!readable(connection, kPollMs)) continue;
    const ssize_t got = read(connection, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    // A read error ends the capture like a normal close does, keeping the bytes received so far.
    if (got <= 0) return bytes;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
    sincePause += static_cast<std::size_t>(got);
    // Counted over several reads: with a chunk of 1000, reads of 600 and 700 bytes reach 1300 and
    // cause one pause. The count then restarts at 0, so the surplus 300 is not carried over.
    if (pace_ && sincePause >= pace_->chunk) {
      std::this_thread::sleep_for(pace_->pause);
      sincePause = 0;
    }
  }
}

HangUpPeer::HangUpPeer()
    : thread_([this] {
        // The limit lets the destructor's join return even if nobody ever connects.
        if (!readable(listener_.fd(), 30000)) return;
        const int connection = accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) close(connection);
      }) {}

HangUpPeer::~HangUpPeer() { thread_.join(); }

// A backlog of 0 keeps the accept queue as short as the kernel allows, so a few connections fill
// it.
UnansweredListener::UnansweredListener() : listener_("127.0.0.1", 0) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(listener_.port());
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Connect until one stays pending: from then on the queue is full.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (filler < 0) fail("socket");
    fillers_.push_back(filler);
    if (connect(filler, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0) continue;
    if (errno != EINPROGRESS) fail("connect");
    pollfd watch{filler, POLLOUT, 0};
    // No answer within 200 ms means the kernel is no longer completing handshakes. The fillers
    // stay open until the destructor, which keeps the queue full.
    if (poll(&watch, 1, 200) == 0) return;
  }
  throw std::runtime_error("the accept queue never filled up");
}

UnansweredListener::~UnansweredListener() {
  for (int filler : fillers_) close(filler);
}

// The temporary listener closes as the function returns, leaving a port number that was free a
// moment ago.
std::uint16_t refusedPort() { return Listener().port(); }

bool hasIpv6Loopback() {
  try {
    // Where the address is absent, bind fails and the constructor throws, which becomes false
    // here.
    return Listener("::1").port() != 0;
  } catch (const std::runtime_error&) {
    return false;
  }
}

std::string allByteValues(int rounds) {
  std::string bytes;
  for (int round = 0; round < rounds; ++round) {
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  }
  return bytes;
}

}  // namespace pantrova::printing::testing
