// pantrova-cloud: the stand-in for the outlet's cloud service.
#include <csignal>
#include <iostream>

#include "app/cloud_service.h"
#include "app/data_commands.h"
#include "app/outside_world.h"
#include "kernel/service_clock.h"

namespace {

using namespace pantrova::cloud;

int serve(const app::Options& options) {
  // Signals are taken by a waiting thread, so the pool threads never see them.
  sigset_t signals;
  // Threads inherit the signal mask, so it is set before CloudService can start any. Blocked
  // signals then stay pending until sigwait takes them.
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Writing to a connection the peer has closed then returns an error instead of ending the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  app::CloudService service(options, app::openServiceDatabase(options));
  auto port = service.start();
  std::cout << "[cloud] listening on http://" << options.address << ":" << port << std::endl;
  int received = 0;
  sigwait(&signals, &received);
  std::cout << "[cloud] stopping" << std::endl;
  // stop closes the live sockets and ends the loop; wait then lets the server finish before the
  // destructors run.
  service.stop();
  service.wait();
  return 0;
}

}  // namespace

// Exit status 2 means bad arguments and prints the usage, 1 any other failure caught here.
// invalid_argument is caught first because it is itself a std::exception.
int main(int argc, char** argv) {
  try {
    auto options = app::parseOptions(argc, argv);
    // Set before any command runs, since the subcommands read the service clock too.
    kernel::setServiceClockOffset(options.clockOffset);
    switch (options.command) {
      case app::Options::Command::PairCode: return app::printPairingCode(options);
      case app::Options::Command::SetSetting: return app::changeSetting(options);
      case app::Options::Command::SetFeature: return app::changeFeature(options);
      case app::Options::Command::UpiPay: return app::payByUpi(options);
      case app::Options::Command::TableCall: return app::callFromTable(options);
      case app::Options::Command::WalletOtp: return app::printWalletOtp(options);
      case app::Options::Command::SentBills: return app::listSentBills(options);
      case app::Options::Command::Serve: break;
    }
    return serve(options);
  } catch (const std::invalid_argument& error) {
    std::cerr << "pantrova-cloud: " << error.what() << "\n" << app::usage();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "[cloud] " << error.what() << "\n";
    return 1;
  }
}
