#include "pantrova/platform/instance_socket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace pantrova::platform {

namespace {

constexpr std::string_view kRaiseRequest = "raise\n";
// How long a later copy keeps trying while the first one is still starting to listen.
constexpr auto kConnectPatience = std::chrono::seconds(3);
constexpr auto kConnectRetry = std::chrono::milliseconds(50);
// A request longer than this is no raise request.
constexpr std::size_t kRequestLimit = 16;

std::string systemError(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// False when the path does not fit into sun_path together with its terminating NUL. With the 108
// bytes Linux gives sun_path, 107 characters fit and 108 do not.
bool fillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

// A runtime folder counts only when it is ours and closed to others: in a
// shared one, another user could hold the lock and answer on the socket.
bool privateFolderOfOurs(const std::filesystem::path& folder) {
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

// The user id of the process at the other end of a Unix socket.
bool peerIsUs(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::getuid();
}

}  // namespace

std::filesystem::path userRuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && runtime[0] == '/' && privateFolderOfOurs(runtime)) {
    return runtime;
  }
  const std::filesystem::path fallback = "/tmp/pantrova-" + std::to_string(::getuid());
  if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return privateFolderOfOurs(fallback) ? fallback : std::filesystem::path();
}

InstanceSocket::InstanceSocket(std::filesystem::path base)
    : lockPath_(base.string() + ".lock"), socketPath_(base.string() + ".sock") {}

InstanceSocket::~InstanceSocket() {
  // The socket file goes before the lock is released. In the other order a new first copy could
  // already have bound its own socket, and this unlink would remove it.
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    ::unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) ::close(lockFd_);
}

InstanceSocket::Claim InstanceSocket::claim() {
  lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (lockFd_ < 0) {
    failure_ = systemError("The instance lock " + lockPath_.string() + " could not be opened");
    return Claim::Failed;
  }
  struct stat info {};
  if (::fstat(lockFd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid() ||
      ((info.st_mode & 077) != 0 && ::fchmod(lockFd_, 0600) != 0)) {
    failure_ = "The instance lock " + lockPath_.string() + " is not a private file of this user";
    ::close(lockFd_);
    lockFd_ = -1;
    return Claim::Failed;
  }
  // The lock, not the socket file, decides who runs: a stale socket of a crashed copy is harmless.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return listenOnSocket() ? Claim::First : Claim::Failed;
  const bool held = errno == EWOULDBLOCK;
  ::close(lockFd_);
  lockFd_ = -1;
  if (!held) {
    failure_ = systemError("The instance lock could not be taken");
    return Claim::Failed;
  }
  // The lock still says a copy runs: never a second counter, even when it cannot be told.
  return askRunningCopy() ? Claim::AnotherIsRunning : Claim::AnotherIsUnreachable;
}

bool InstanceSocket::listenOnSocket() {
  sockaddr_un address;
  if (!fillAddress(socketPath_, address)) {
    failure_ = "The instance socket path " + socketPath_.string() + " is too long";
    return false;
  }
  ::unlink(socketPath_.c_str());
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  // Only this user may connect, whatever the process's umask.
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(listenFd_, 8) != 0) {
    failure_ = systemError("The instance socket " + socketPath_.string() + " could not listen");
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  return true;
}

bool InstanceSocket::askRunningCopy() {
  sockaddr_un address;
  if (!fillAddress(socketPath_, address)) {
    failure_ = "The instance socket path " + socketPath_.string() + " is too long";
    return false;
  }
  const auto giveUp = std::chrono::steady_clock::now() + kConnectPatience;
  while (true) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      failure_ = systemError("No socket for the instance notice");
      return false;
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      if (!peerIsUs(fd)) {
        failure_ = "The instance socket " + socketPath_.string() + " is held by another user";
        ::close(fd);
        return false;
      }
      const bool sent = ::send(fd, kRaiseRequest.data(), kRaiseRequest.size(), MSG_NOSIGNAL) ==
                        static_cast<ssize_t>(kRaiseRequest.size());
      if (!sent) failure_ = systemError("The running copy could not be told");
      ::close(fd);
      return sent;
    }
    failure_ = systemError("The running copy does not answer on " + socketPath_.string());
    ::close(fd);
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(kConnectRetry);
  }
}

int InstanceSocket::acceptPeer() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return -1;
  if (peerIsUs(fd)) return fd;
  ::close(fd);
  return -1;
}

InstanceSocket::Request InstanceSocket::readRequest(int fd, std::string& received) {
  while (received.size() < kRequestLimit) {
    char chunk[kRequestLimit];
    const ssize_t got = ::recv(fd, chunk, kRequestLimit - received.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (got <= 0) return received.starts_with(kRaiseRequest) ? Request::Raise : Request::None;
    received.append(chunk, static_cast<std::size_t>(got));
  }
  if (received.starts_with(kRaiseRequest)) return Request::Raise;
  // Still a beginning of the request: more may come.
  const bool beginning = kRaiseRequest.starts_with(received);
  return beginning && received.size() < kRequestLimit ? Request::Waiting : Request::None;
}

}  // namespace pantrova::platform
