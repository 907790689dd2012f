/*
 * Keeps a single copy of the program running per lock file and lets a later copy signal the first.
 * claim() tries to take an exclusive lock: the winner goes on to listen on a Unix socket, while a
 * loser connects to that socket, sends a short request and reports whether it got through. The
 * winner then picks requests up with acceptRaiseRequest(), which needs the socket that a
 * successful claim() leaves open. The lock lasts as long as the object, so the object must be kept
 * for as long as the program counts as running.
 */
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
constexpr timeval kRequestReadLimit{0, 500'000};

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

// A fallback folder under /tmp counts only when it is ours and closed to others.
bool privateFolderOfOurs(const std::filesystem::path& folder) {
  // A folder that already exists is accepted here and judged below. lstat does not follow a
  // symbolic link, so a link under this name is refused, and a mode of 0750 is refused too because
  // 0750 & 077 leaves 050.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace

// An empty path means there is no usable folder; the caller has to check for it.
std::filesystem::path userRuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
    return runtime;
  }
  const std::filesystem::path fallback = "/tmp/pantrova-" + std::to_string(::getuid());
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
  lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    failure_ = systemError("The instance lock " + lockPath_.string() + " could not be opened");
    return Claim::Failed;
  }
  // The lock, not the socket file, decides who runs: a stale socket of a crashed copy is harmless.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return listenOnSocket() ? Claim::First : Claim::Failed;
  // EWOULDBLOCK means another holder has the lock; any other error means the lock itself does not
  // work here.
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

// Call only while holding the lock: the old socket file is deleted without asking, because bind
// fails on a path that exists. On failure listenFd_ is back at -1, so the destructor leaves the
// socket path alone.
bool InstanceSocket::listenOnSocket() {
  sockaddr_un address;
  if (!fillAddress(socketPath_, address)) {
    failure_ = "The instance socket path " + socketPath_.string() + " is too long";
    return false;
  }
  ::unlink(socketPath_.c_str());
  // Non-blocking, so that acceptRaiseRequest() returns at once when nobody is waiting.
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, 8) != 0) {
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
  // Each try uses a new socket, and the clock is read only after a failed connect, so there is at
  // least one try. With a pause of 50 ms in 3 s that makes about 60 at most. failure_ is rewritten
  // each time and ends with the last reason.
  while (true) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      failure_ = systemError("No socket for the instance notice");
      return false;
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      // MSG_NOSIGNAL turns a connection closed by the other side into an error instead of a
      // SIGPIPE that would end the process.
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

bool InstanceSocket::acceptRaiseRequest() {
  // On Linux the accepted socket does not inherit the non-blocking flag, so recv below really
  // waits, up to the half second of kRequestReadLimit.
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return false;
  // The later copy writes its request right after connecting; a silent peer costs at most this wait.
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &kRequestReadLimit, sizeof kRequestReadLimit);
  char request[16] = {};
  const ssize_t got = ::recv(fd, request, sizeof request - 1, 0);
  ::close(fd);
  return got > 0 && std::string_view(request, static_cast<std::size_t>(got)).starts_with("raise");
}

}  // namespace pantrova::platform
