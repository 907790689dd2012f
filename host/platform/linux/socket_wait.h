#pragma once
// The POSIX steps every socket wait shares: the system's error text and a
// poll for one socket, a deadline and an optional stop.
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

#include "pantrova/platform/socket_stop.h"

namespace pantrova::platform::internal {

// The errno text; thread-safe, as several sockets work at once.
inline std::string systemError(int code) { return std::generic_category().message(code); }

enum class Waited { Ready, TimedOut, Stopped };

// Waits until `fd` has `events` (fd < 0: nothing but the deadline and the
// stop); a failed poll counts as ready so that the next step reports it.
inline Waited awaitSocket(int fd, short events, SocketClock::time_point deadline, const SocketStop* stop) {
  pollfd watch[2] = {{fd, events, 0}, {stop ? static_cast<int>(stop->watchHandle()) : -1, POLLIN, 0}};
  for (;;) {
    int timeoutMs = -1;
    if (deadline != SocketClock::time_point::max()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SocketClock::now());
      if (left.count() <= 0) return Waited::TimedOut;
      timeoutMs = static_cast<int>(std::min<long long>(left.count(), 60000));
    }
    const int ready = poll(watch, 2, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Waited::Ready;
    if (watch[1].revents != 0) return Waited::Stopped;
    if (watch[0].revents != 0) return Waited::Ready;
  }
}

}  // namespace pantrova::platform::internal
