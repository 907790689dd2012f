#pragma once
// The command line of pantrova-cloud.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pantrova::cloud::app {

struct Options {
  unsigned short port = 8080;
  std::string address = "127.0.0.1";
  std::filesystem::path dataDir;
  std::optional<std::string> seed;                     // --seed demo
  std::optional<std::filesystem::path> seedFile;       // --seed-file PATH (a seed document of one's own)
  std::chrono::seconds accessTokenTtl{15 * 60};
  std::filesystem::path uiDir;
  unsigned threads = 0;                                // 0: from the machine
  // --clock-offset SECONDS: the service clock runs that far ahead of the wall
  // clock (behind when negative); contract tests pin their day with it.
  std::chrono::seconds clockOffset{0};
  // --kitchen-time-limit SECONDS: how long a KOT may wait before its table
  // shows FOOD_DELAYED where the outlet sets no limit (tests shorten it).
  std::optional<std::chrono::seconds> kitchenTimeLimit;
  // What to do: serve, or one of the subcommands on the data folder (they
  // work while the service runs; counters see a change when they reload).
  enum class Command { Serve, PairCode, SetSetting, SetFeature, UpiPay, TableCall, WalletOtp, SentBills };
  Command command = Command::Serve;
  // set-setting NAME VALUE (VALUE as JSON, else as text) / set-feature FLAG on|off
  std::string changedName;
  std::string changedValue;
  // upi-pay INVOICE / table-call TABLE KIND / wallet-otp PHONE (app/outside_world.h)
  std::vector<std::string> operands;
  std::optional<std::string> outletId;
  std::optional<std::string> terminalId;
  std::chrono::seconds pairingCodeValidFor{10 * 60};  // --valid-for SECONDS (at most 10 minutes)
};

// Throws std::invalid_argument with a one-line message for bad arguments.
Options parseOptions(int argc, char** argv);
std::string usage();

}  // namespace pantrova::cloud::app
