/*
 * Turns the argument list into an Options value, or throws invalid_argument with a message for the
 * user. Arguments are read left to right, and options may stand before or after the subcommand.
 * Each branch takes its own values by moving the shared index. Rules that depend on several
 * arguments are checked after the loop, when all of them are known.
 */
#include "app/options.h"

#include <map>
#include <stdexcept>
#include <unistd.h>

namespace pantrova::cloud::app {
namespace {

std::filesystem::path defaultUiDir() {
  // build/bin/pantrova-cloud → build/ui-dist
  char self[4096];
  // readlink adds no terminator, so one byte is held back for it. If the link cannot be read, the
  // folder is looked for relative to the working directory.
  auto length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "ui-dist";
  self[length] = '\0';
  return std::filesystem::path(self).parent_path().parent_path() / "ui-dist";
}

// Counts 366 days to a year, which makes 316,224,000 seconds and still fits a 32-bit long.
constexpr long kTenYears = 10L * 366 * 24 * 3600;

// The bounds are inclusive, and the name only serves the error message.
long parseNumber(const std::string& name, const std::string& text, long min, long max) {
  std::size_t used = 0;
  long value = 0;
  try {
    value = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stol stops at the first character it cannot use: "80x" uses 2 of 3 characters and is refused.
  // For a port, "70000" is read in full but exceeds 65535.
  if (used != text.size() || value < min || value > max) {
    throw std::invalid_argument(name + " expects a number from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return value;
}

// The tester's subcommands with the number of operands each takes.
struct PlayedCommand {
  Options::Command command;
  // How many values parseOptions takes after the command's name.
  std::size_t operands;
};

// Built once and returned by reference, so the find and end calls in parseOptions refer to the
// same map.
const std::map<std::string, PlayedCommand>& playedCommands() {
  static const std::map<std::string, PlayedCommand> commands = {
      {"upi-pay", {Options::Command::UpiPay, 1}},
      {"table-call", {Options::Command::TableCall, 2}},
      {"wallet-otp", {Options::Command::WalletOtp, 1}},
      {"sent-bills", {Options::Command::SentBills, 0}},
  };
  return commands;
}

}  // namespace

// Kept by hand: a new argument in parseOptions has to be added here as well.
std::string usage() {
  return "usage: pantrova-cloud --data DIR [--port N] [--seed demo | --seed-file PATH] "
         "[--access-token-ttl SECONDS] [--ui DIR] [--threads N] [--clock-offset SECONDS]\n"
         "                     [--kitchen-time-limit SECONDS]\n"
         "       pantrova-cloud --data DIR pair-code [--outlet ID] [--terminal ID] [--valid-for SECONDS]\n"
         "       pantrova-cloud --data DIR set-setting NAME VALUE [--outlet ID]\n"
         "       pantrova-cloud --data DIR set-feature FLAG on|off [--outlet ID]\n"
         "       pantrova-cloud --data DIR upi-pay INVOICE [--outlet ID]\n"
         "       pantrova-cloud --data DIR table-call TABLE WAITER|WATER|BILL [--outlet ID]\n"
         "       pantrova-cloud --data DIR wallet-otp PHONE [--outlet ID]\n"
         "       pantrova-cloud --data DIR sent-bills [--outlet ID]\n";
}

Options parseOptions(int argc, char** argv) {
  Options options;
  options.uiDir = defaultUiDir();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i onto the value, so the loop goes on with the argument after it. The value is taken
    // as it stands, even if it looks like an option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--port") options.port = static_cast<unsigned short>(parseNumber(arg, value(), 0, 65535));
    else if (arg == "--data") options.dataDir = value();
    else if (arg == "--seed") options.seed = value();
    else if (arg == "--seed-file") options.seedFile = std::filesystem::path(value());
    else if (arg == "--access-token-ttl") options.accessTokenTtl = std::chrono::seconds(parseNumber(arg, value(), 1, 86400));
    else if (arg == "--ui") options.uiDir = value();
    else if (arg == "--threads") options.threads = static_cast<unsigned>(parseNumber(arg, value(), 1, 256));
    else if (arg == "--clock-offset") options.clockOffset = std::chrono::seconds(parseNumber(arg, value(), -kTenYears, kTenYears));
    else if (arg == "--kitchen-time-limit") options.kitchenTimeLimit = std::chrono::seconds(parseNumber(arg, value(), 1, 86400));
    else if (arg == "--outlet") options.outletId = value();
    else if (arg == "--terminal") options.terminalId = value();
    else if (arg == "--valid-for") options.pairingCodeValidFor = std::chrono::seconds(parseNumber(arg, value(), 0, 600));
    else if (arg == "pair-code") options.command = Options::Command::PairCode;
    else if (arg == "set-setting" || arg == "set-feature") {
      options.command = arg == "set-setting" ? Options::Command::SetSetting : Options::Command::SetFeature;
      // Two separate statements, so that the name is taken before the value.
      options.changedName = value();
      options.changedValue = value();
    }
    else if (auto played = playedCommands().find(arg); played != playedCommands().end()) {
      options.command = played->second.command;
      // "table-call T1 WATER" leaves operands as T1, WATER. The commands read them by position and
      // count on this number being there.
      for (std::size_t n = 0; n < played->second.operands; ++n) options.operands.push_back(value());
    }
    else throw std::invalid_argument("unknown argument " + arg);
  }
  // Only checked here because --data may come last.
  if (options.dataDir.empty()) throw std::invalid_argument("--data DIR is required");
  if (options.command == Options::Command::SetFeature && options.changedValue != "on" && options.changedValue != "off") {
    throw std::invalid_argument("set-feature expects on or off");
  }
  return options;
}

}  // namespace pantrova::cloud::app
