// pantrova-hub: the counter's Offline Hub without the counter, for a kitchen
// PC and for tests. Prints its LAN URLs, then "ready", one line each; stops on
// SIGINT or SIGTERM after a final save.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "options.h"
#include "pantrova/hub/hub_start.h"

using namespace pantrova::hub;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;

sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

void announce(const HubInstance& hub, const headless::Options& options, const HubStartAnswer& answer) {
  std::fprintf(stderr, "[hub] serving outlet %s on port %u, state in %s\n", options.outletId.c_str(),
               static_cast<unsigned>(hub.port()), hub.folder().c_str());
  for (const std::string& url : answer.lanUrls) std::printf("%s\n", url.c_str());
  std::printf("ready\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = headless::parseOptions(argc, argv);
  if (auto* refusal = std::get_if<headless::Refusal>(&parsed)) {
    std::fprintf(stderr, "pantrova-hub: %s\n", refusal->message.c_str());
    return kExitRefused;
  }
  const auto& options = std::get<headless::Options>(parsed);

  // Blocked before any thread starts, so every thread inherits the mask and
  // the signals wait for sigwait below; a reader that went away must not kill us.
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  auto opened = HubInstance::open(options.dataDir, options.port);
  if (auto* failure = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "[hub] %s\n", failure->c_str());
    return kExitFailed;
  }
  auto& hub = *std::get<std::unique_ptr<HubInstance>>(opened);
  announce(hub, options, hub.serveOutlet(options.outletId, options.lanKey));

  int received = 0;
  sigwait(&signals, &received);
  std::fprintf(stderr, "[hub] %s: saving and stopping\n", strsignal(received));
  // What was answered so far is on disk at once; the requests still in service
  // (long polls end within their wait) are saved by the final save of stop().
  (void)hub.saveNow();
  if (!hub.stop()) {
    std::fprintf(stderr, "[hub] the final save to %s failed\n", hub.folder().c_str());
    return kExitFailed;
  }
  std::fprintf(stderr, "[hub] stopped\n");
  return 0;
}
