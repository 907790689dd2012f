/*
 * Turns SIGTERM and SIGINT into a byte in a pipe, so a loop that polls descriptors can notice
 * them. Nothing here drains the pipe, which is why the read end stays readable.
 */
#include "stop_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace pantrova::escpos::server {

namespace {
int stopPipe[2] = {-1, -1};  // the self-pipe: the only state a signal handler may touch

extern "C" void onStopSignal(int) {
  // write may change errno, which the interrupted code could be about to read.
  const int saved = errno;
  [[maybe_unused]] const auto written = write(stopPipe[1], "x", 1);
  errno = saved;
}
}  // namespace

int installStopSignals() {
  // Made before the handlers are installed, so they find a valid descriptor; non-blocking, so a
  // full pipe can't hang a handler.
  if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create the stop pipe");
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return stopPipe[0];
}

}  // namespace pantrova::escpos::server
