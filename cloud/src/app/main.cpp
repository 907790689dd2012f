// pantrova-cloud: the stand-in for the outlet's cloud service.
#include <csignal>
#include <iostream>

#include "app/cloud_service.h"
#include "kernel/service_clock.h"
#include "auth/pairing.h"

namespace {

using namespace pantrova::cloud;

int printPairingCode(const app::Options& options) {
  auto db = app::openServiceDatabase(options);
  std::string code;
  db->write([&](store::Transaction& tx) {
    code = auth::createPairingCode(tx, {options.outletId, options.terminalId, options.pairingCodeValidFor},
                                   kernel::serviceNow());
  });
  std::cout << code << std::endl;
  return 0;
}

int serve(const app::Options& options) {
  // Signals are taken by a waiting thread, so the pool threads never see them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  app::CloudService service(options, app::openServiceDatabase(options));
  auto port = service.start();
  std::cout << "[cloud] listening on http://" << options.address << ":" << port << std::endl;
  int received = 0;
  sigwait(&signals, &received);
  std::cout << "[cloud] stopping" << std::endl;
  service.stop();
  service.wait();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    auto options = app::parseOptions(argc, argv);
    kernel::setServiceClockOffset(options.clockOffset);
    return options.pairCode ? printPairingCode(options) : serve(options);
  } catch (const std::invalid_argument& error) {
    std::cerr << "pantrova-cloud: " << error.what() << "\n" << app::usage();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "[cloud] " << error.what() << "\n";
    return 1;
  }
}
