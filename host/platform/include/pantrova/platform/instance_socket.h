#pragma once
// The single-instance guard used when there is no session bus: the first copy
// holds a lock file and listens on a Unix socket beside it in the user's
// runtime folder; a later copy connects and asks it to raise its window.
#include <filesystem>
#include <string>
#include <string_view>

namespace pantrova::platform {

// $XDG_RUNTIME_DIR, or /tmp/pantrova-<uid> (made for the user alone) without one.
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

  // Takes one waiting connection; true when it asked for the window.
  bool acceptRaiseRequest();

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
