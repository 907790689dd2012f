#include <fcntl.h>
#include <unistd.h>

#include "pantrova/platform/socket_stop.h"
#include "socket_wait.h"

namespace pantrova::platform {

// A pipe whose read end turns readable at the request and stays so: the byte
// is never read, so every wait, now or later, sees it.
std::variant<SocketStop, std::string> SocketStop::make() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return internal::systemError(errno);
  return SocketStop(ends[0], ends[1]);
}

SocketStop::SocketStop(SocketStop&& other) noexcept : watched_(other.watched_), signalled_(other.signalled_) {
  other.watched_ = -1;
  other.signalled_ = -1;
}

SocketStop::~SocketStop() {
  if (watched_ >= 0) close(static_cast<int>(watched_));
  if (signalled_ >= 0) close(static_cast<int>(signalled_));
}

void SocketStop::request() const noexcept {
  // write() is async-signal-safe; a full pipe means the stop is requested already.
  const int saved = errno;
  [[maybe_unused]] const auto written = write(static_cast<int>(signalled_), "x", 1);
  errno = saved;
}

bool SocketStop::requested() const {
  pollfd watch{static_cast<int>(watched_), POLLIN, 0};
  return poll(&watch, 1, 0) > 0;
}

bool SocketStop::sleepUntil(SocketClock::time_point deadline) const {
  return internal::awaitSocket(-1, 0, deadline, this) == internal::Waited::Stopped;
}

}  // namespace pantrova::platform
