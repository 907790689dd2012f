/*
 * One handler serves both stop signals through a file-level pointer, which is set before either
 * sigaction call because a signal may arrive as soon as its handler is in place.
 */
#include "stop_signal.h"

#include <signal.h>

namespace pantrova::escpos::server {

namespace {
const platform::SocketStop* stopOnSignal = nullptr;  // the only state the handler touches

extern "C" void onStopSignal(int) { stopOnSignal->request(); }
}  // namespace

void installStopSignals(const platform::SocketStop& stop) {
  stopOnSignal = &stop;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace pantrova::escpos::server
