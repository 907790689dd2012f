#pragma once
// A stop that ends every socket wait watching it: an accept, a receive, a
// pause. Requested from another thread or from a signal handler.
#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

namespace pantrova::platform {

using SocketClock = std::chrono::steady_clock;

class SocketStop {
 public:
  // A fresh stop, or the system's reason why none could be made.
  [[nodiscard]] static std::variant<SocketStop, std::string> make();

  SocketStop(SocketStop&& other) noexcept;
  SocketStop& operator=(SocketStop&&) = delete;
  SocketStop(const SocketStop&) = delete;
  ~SocketStop();

  // Async-signal-safe; once requested the stop stays requested.
  void request() const noexcept;
  [[nodiscard]] bool requested() const;
  // Waits until `deadline` or the request, whichever comes first; true when stopped.
  bool sleepUntil(SocketClock::time_point deadline) const;

  // What a wait watches besides its own socket.
  [[nodiscard]] std::intptr_t watchHandle() const { return watched_; }

 private:
  SocketStop(std::intptr_t watched, std::intptr_t signalled) : watched_(watched), signalled_(signalled) {}

  std::intptr_t watched_;
  std::intptr_t signalled_;
};

}  // namespace pantrova::platform
