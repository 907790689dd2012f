// virtual-printer: a network receipt printer that keeps what it is sent.
#include <exception>

#include "log.h"
#include "server.h"
#include "stop_signal.h"

// Exit status 2 means the options were bad, 1 that starting or serving threw, and 0 that the
// server was stopped.
int main(int argc, char** argv) {
  using namespace pantrova::escpos::server;
  const auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    warn(*problem);
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    // Must come before the server, which takes this descriptor and watches it in its waits.
    const int stopFd = installStopSignals();
    Server server(std::get<Options>(parsed), stopFd);
    server.serve();
  } catch (const std::exception& error) {
    warn(error.what());
    return 1;
  }
  say("stopped");
  return 0;
}
