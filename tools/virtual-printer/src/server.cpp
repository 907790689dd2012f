#include "server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "job_files.h"
#include "log.h"
#include "read_pace.h"

namespace pantrova::escpos::server {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSlowReceiveBuffer = 4096;  // about what a printer holds, so senders block soon
constexpr std::size_t kChunk = 65536;

std::string numericAddress(const sockaddr_storage& address, socklen_t length) {
  char host[NI_MAXHOST], port[NI_MAXSERV];
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, port, sizeof port,
                  NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return "?";
  return address.ss_family == AF_INET6 ? "[" + std::string(host) + "]:" + port : std::string(host) + ":" + port;
}

// Binds the first address the host resolves to; answers the socket and its address text.
std::pair<int, std::string> openListener(const Options& options) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(options.port);
  if (const int error = getaddrinfo(options.host.c_str(), port.c_str(), &hints, &found); error != 0)
    throw std::runtime_error("cannot resolve " + options.host + ": " + gai_strerror(error));
  const int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
  const int yes = 1;
  const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) == 0 &&
                  (options.slowReaderBytesPerSecond == 0 ||
                   setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kSlowReceiveBuffer, sizeof kSlowReceiveBuffer) == 0) &&
                  bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, 8) == 0;
  const std::string reason = std::strerror(errno);
  freeaddrinfo(found);
  if (!ok) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("cannot listen on " + options.host + ":" + port + ": " + reason);
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  return {fd, numericAddress(bound, length)};
}

}  // namespace

Server::Server(Options options, int stopFd) : options_(std::move(options)), stopFd_(stopFd) {
  std::filesystem::create_directories(options_.outDir);
  nextJob_ = nextJobNumber(options_.outDir);
  auto [fd, address] = openListener(options_);
  listener_ = fd;
  say("listening on " + address);
}

Server::~Server() {
  if (listener_ >= 0) close(listener_);
}

void Server::serve() {
  while (waitFor(listener_, -1) == Wait::Ready) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    if (options_.refuseAfterAccept) {
      refuse(connection);
      continue;
    }
    const std::string bytes = options_.slowReaderBytesPerSecond > 0 ? receiveSlowly(connection) : receive(connection);
    close(connection);
    keepJob(bytes);
  }
}

// Waits until `fd` is readable (-1: just the time-out); a stop request wins.
Server::Wait Server::waitFor(int fd, int timeoutMs) const {
  pollfd fds[2] = {{stopFd_, POLLIN, 0}, {fd, POLLIN, 0}};
  for (;;) {
    const int ready = poll(fds, 2, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || fds[0].revents) return Wait::Stop;
    return ready == 0 ? Wait::Timeout : Wait::Ready;
  }
}

// A reset rather than a quiet close, so the sender's next write fails at once.
void Server::refuse(int connection) const {
  const linger reset{1, 0};
  setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  close(connection);
  warn("refused a connection after accepting it");
}

std::string Server::receive(int connection) const {
  std::string bytes;
  char buffer[kChunk];
  while (waitFor(connection, -1) == Wait::Ready) {
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the sender closed (or reset) the connection: the job is complete
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// Takes at most the configured bytes per second (read_pace.h).
std::string Server::receiveSlowly(int connection) const {
  ReadPace pace(options_.slowReaderBytesPerSecond);
  std::string bytes;
  char buffer[kChunk];
  for (;;) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pace.waitAt(Clock::now()));
    if (wait.count() > 0 && waitFor(-1, static_cast<int>(wait.count())) == Wait::Stop) break;
    const std::size_t allowed = pace.allowanceAt(Clock::now());
    if (allowed == 0) continue;  // woke a moment before the tick
    if (waitFor(connection, -1) != Wait::Ready) break;
    const ssize_t got = recv(connection, buffer, std::min(allowed, sizeof buffer), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    pace.took(static_cast<std::size_t>(got));
  }
  return bytes;
}

void Server::keepJob(const std::string& bytes) {
  const int number = nextJob_++;
  try {
    saveJob(options_.outDir, number, bytes, options_.paperDots);
    say("job " + std::to_string(number) + ": " + std::to_string(bytes.size()) + " bytes");
  } catch (const std::exception& error) {
    warn("job " + std::to_string(number) + " could not be saved: " + error.what());
  }
}

}  // namespace pantrova::escpos::server
