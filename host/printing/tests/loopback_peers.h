#pragma once
// Peers on the loopback interface that behave like network printers: one that
// keeps every byte, one that reads at its own pace, one that hangs up, one
// that never answers the connection.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pantrova::printing::testing {

// A listening TCP socket on an ephemeral port of a loopback address.
class Listener {
 public:
  // receiveBuffer > 0 shrinks the buffer of every accepted connection.
  explicit Listener(const std::string& address = "127.0.0.1", int backlog = 16, int receiveBuffer = 0);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  int fd() const { return fd_; }
  std::uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

// Accepts connections one after another and keeps each one's bytes until the
// peer closes it. With a pace it pauses after every `chunk` bytes read.
class CaptureServer {
 public:
  struct Pace {
    std::size_t chunk;
    std::chrono::milliseconds pause;
  };
  explicit CaptureServer(const std::string& address = "127.0.0.1", std::optional<Pace> pace = std::nullopt,
                         int receiveBuffer = 0);
  ~CaptureServer();
  std::uint16_t port() const { return listener_.port(); }
  // The bytes of the next connection that ended, or none within the ceiling.
  std::optional<std::string> nextConnection(std::chrono::seconds ceiling = std::chrono::seconds(30));

 private:
  void serve();
  std::optional<std::string> readUntilClosed(int connection);

  Listener listener_;
  std::optional<Pace> pace_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable ended_;
  std::deque<std::string> finished_;
  std::thread thread_;
};

// Accepts one connection and closes it at once, unread.
class HangUpPeer {
 public:
  HangUpPeer();
  ~HangUpPeer();
  std::uint16_t port() const { return listener_.port(); }

 private:
  Listener listener_;
  std::thread thread_;
};

// A listener whose accept queue is full: the kernel drops new connection
// requests, so a connect waits until the caller's time limit.
class UnansweredListener {
 public:
  UnansweredListener();
  ~UnansweredListener();
  std::uint16_t port() const { return listener_.port(); }

 private:
  Listener listener_;
  std::vector<int> fillers_;
};

// A port on 127.0.0.1 that nothing listens on (connects are refused).
// Whether this machine has the IPv6 loopback address (containers often have not).
bool hasIpv6Loopback();
std::uint16_t refusedPort();

// Every byte value, in order, `rounds` times.
std::string allByteValues(int rounds);

}  // namespace pantrova::printing::testing
