#pragma once
// pantrova-cloud as a real process on a free port with its own data folder
// (seeded with the demo seed, less what depends on the time of day) and its
// clock at noon in Kolkata on a fixed day, for contract tests over loopback.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace pantrova::cloud::testing {

class CloudProcess {
 public:
  // `extraArgs` are added to the command line (e.g. {"--access-token-ttl", "2"}).
  explicit CloudProcess(std::vector<std::string> extraArgs = {});
  ~CloudProcess();
  CloudProcess(const CloudProcess&) = delete;
  CloudProcess& operator=(const CloudProcess&) = delete;

  unsigned short port() const { return port_; }
  const std::filesystem::path& dataDir() const { return data_.path(); }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Everything the process printed so far (stdout and stderr).
  std::string output() const;

  // SIGTERM, then waits up to kWaitCeiling; throws unless it ended by itself
  // with status 0 (a crash on the way out is a fault). The destructor stops
  // it too and records such an end as a test failure.
  void stop();
  void restart();  // stop, then start again on the same data folder (a new port)
  // Runs `pantrova-cloud --data DIR <args>` (a subcommand, on the service's
  // clock): its exit status and everything it printed.
  struct CommandRun {
    int exitCode;
    std::string output;
  };
  CommandRun command(const std::vector<std::string>& args) const;
  // Runs `pantrova-cloud --data DIR pair-code [args]` and gives the printed code.
  std::string pairCode(const std::vector<std::string>& args = {}) const;

  static std::filesystem::path binary();
  // The seed file the service starts with, in its data folder.
  static constexpr const char* kSeedFileName = "demo-timeless.json";
  // The day the service's clock reads: it starts at noon in Kolkata (06:30 UTC).
  static constexpr const char* kClockDay = "2026-03-10";

 private:
  void start();

  TempFolder data_;
  std::vector<std::string> extraArgs_;
  std::string clockOffset_;  // --clock-offset, the same for every run on this folder
  pid_t pid_ = -1;
  unsigned short port_ = 0;
  std::filesystem::path logFile_;
  std::filesystem::path seedFile_;
};

// Generous ceiling for anything the tests wait for.
inline constexpr std::chrono::seconds kWaitCeiling{30};

}  // namespace pantrova::cloud::testing
