// virtual-printer: a network receipt printer that keeps what it is sent.
#include <exception>
#include <stdexcept>

#include "log.h"
#include "server.h"
#include "stop_signal.h"

int main(int argc, char** argv) {
  using namespace pantrova::escpos::server;
  const auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    warn(*problem);
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    auto made = pantrova::platform::SocketStop::make();
    if (const auto* reason = std::get_if<std::string>(&made)) throw std::runtime_error("cannot make the stop: " + *reason);
    const auto& stop = std::get<pantrova::platform::SocketStop>(made);
    installStopSignals(stop);
    Server server(std::get<Options>(parsed), stop);
    server.serve();
  } catch (const std::exception& error) {
    warn(error.what());
    return 1;
  }
  say("stopped");
  return 0;
}
