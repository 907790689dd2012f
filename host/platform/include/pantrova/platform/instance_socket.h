#pragma once
// The single-instance guard used when there is no session bus: the first copy
// holds a lock file and listens on a Unix socket beside it in the user's
// runtime folder; a later copy connects and asks it to raise its window.
#include <filesystem>
#include <string>
#include <string_view>

namespace pantrova::platform {

// $XDG_RUNTIME_DIR when it is a folder of this user closed to others (as the
// XDG base-directory rules require), else /tmp/pantrova-<uid> made and checked
// the same way; empty when neither is.
std::filesystem::path userRuntimeFolder();

class InstanceSocket {
 public:
  enum class Claim {
    First,                 // this process is the running copy now: watch fd()
    AnotherIsRunning,      // the running copy was asked to raise its window
    AnotherIsUnreachable,  // a copy holds the lock but could not be told: see failure()
    Failed,                // no guard: see failure()
  };

  // `base` names the pair: "<base>.lock" and "<base>.sock".
  explicit InstanceSocket(std::filesystem::path base);
  ~InstanceSocket();
  InstanceSocket(const InstanceSocket&) = delete;
  InstanceSocket& operator=(const InstanceSocket&) = delete;

  Claim claim();
  const std::string& failure() const { return failure_; }
  int fd() const { return listenFd_; }  // readable when a later copy connects

  // One waiting connection of a process of this user, non-blocking; -1 when
  // none waits or it came from another user (then it is closed at once).
  int acceptPeer();

  enum class Request { Raise, Waiting, None };
  // Reads what a peer sent so far (never waiting) into `received`: Raise once
  // the request is whole, Waiting while it may still come, None when the peer
  // ended or sent something else. The caller closes `fd` after Raise or None.
  static Request readRequest(int fd, std::string& received);

 private:
  bool listenOnSocket();
  bool askRunningCopy();

  std::filesystem::path lockPath_;
  std::filesystem::path socketPath_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  std::string failure_;
};

}  // namespace pantrova::platform
