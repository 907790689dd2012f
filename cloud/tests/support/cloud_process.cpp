#include "support/cloud_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "support/demo_seed.h"

namespace pantrova::cloud::testing {
namespace {

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The argv pointers point into `args`, which must stay unchanged until execv. When execv fails,
// the child leaves with 127 by _exit, which skips the exit handlers and stream buffers copied from
// the test process; start() then notices the early end.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& log) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The demo seed without what turns on the hour or the weekday: price schedules
// (happy hour, lunch prices) and offers with hours or days. A contract test then
// gives the same figures whenever it runs; the seed's own tests try those
// windows through the engine at fixed moments.
nlohmann::json timelessSeed() {
  // A copy, because demoSeed() hands out one shared constant that other tests compare against.
  nlohmann::json seed = demoSeed();
  for (auto& outlet : seed["outlets"]) {
    for (auto& schedule : outlet["schedules"]) schedule["isActive"] = false;
    for (auto& offer : outlet["offers"]) {
      const auto& when = offer["rule"]["when"];
      // One limit is enough: a `from` with a null `to` and no days still counts as timed. `when`
      // is const, so its lookups add no missing keys and the seed must carry all three.
      const bool timed = !when["from"].is_null() || !when["to"].is_null() || !when["days"].empty();
      if (timed) offer["isActive"] = false;
    }
  }
  return seed;
}

// The service's clock is moved to read noon in Kolkata on a fixed day when the
// process starts: a suite's bills then share one business day, whenever it runs.
std::chrono::seconds noonInKolkataOffset() {
  int year = 0;
  unsigned month = 0, day = 0;
  std::sscanf(CloudProcess::kClockDay, "%d-%u-%u", &year, &month, &day);
  const auto noon = std::chrono::sys_days{std::chrono::year{year} / month / day} + std::chrono::hours(6) +
                    std::chrono::minutes(30);
  return std::chrono::duration_cast<std::chrono::seconds>(noon - std::chrono::system_clock::now());
}

}  // namespace

// PANTROVA_BIN_DIR in the environment points at another build of the service
// (the harness tests give one whose service crashes when stopped).
std::filesystem::path CloudProcess::binary() {
  const char* dir = std::getenv("PANTROVA_BIN_DIR");
  return std::filesystem::path(dir != nullptr && *dir != '\0' ? dir : PANTROVA_BIN_DIR) / "pantrova-cloud";
}

CloudProcess::CloudProcess(std::vector<std::string> extraArgs)
    : extraArgs_(std::move(extraArgs)), clockOffset_(std::to_string(noonInKolkataOffset().count())) {
  logFile_ = data_.path() / "cloud.log";
  seedFile_ = data_.path() / kSeedFileName;
  std::ofstream(seedFile_) << timelessSeed().dump();
  start();
}

CloudProcess::~CloudProcess() {
  try {
    stop();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
}

std::string CloudProcess::output() const { return readWhole(logFile_); }

void CloudProcess::start() {
  std::vector<std::string> args = {binary().string(), "--port", "0", "--data", data_.path().string(),
                                   "--seed-file", seedFile_.string(), "--clock-offset", clockOffset_};
  args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
  auto before = output().size();
  pid_ = spawn(args, logFile_);
  const std::regex listening(R"(\[cloud\] listening on http://127\.0\.0\.1:(\d+))");
  auto deadline = std::chrono::steady_clock::now() + kWaitCeiling;
  while (std::chrono::steady_clock::now() < deadline) {
    auto text = output().substr(before);
    std::smatch match;
    if (std::regex_search(text, match, listening)) {
      port_ = static_cast<unsigned short>(std::stoi(match[1]));
      return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("pantrova-cloud ended before listening:\n" + text);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // polling the log, not a timed wait
  }
  throw std::runtime_error("pantrova-cloud did not start listening:\n" + output());
}

void CloudProcess::stop() {
  if (pid_ <= 0) return;
  const pid_t pid = std::exchange(pid_, -1);
  kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kWaitCeiling;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      throw std::runtime_error("pantrova-cloud did not end within " + std::to_string(kWaitCeiling.count()) +
                               " s of SIGTERM:\n" + output());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // polling for the exit, not a timed wait
  }
  if (WIFSIGNALED(status)) {
    throw std::runtime_error("pantrova-cloud was killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
                             strsignal(WTERMSIG(status)) + ") when stopped:\n" + output());
  }
  if (WEXITSTATUS(status) != 0) {
    throw std::runtime_error("pantrova-cloud ended with status " + std::to_string(WEXITSTATUS(status)) +
                             " when stopped:\n" + output());
  }
}

void CloudProcess::restart() {
  stop();
  start();
}

CloudProcess::CommandRun CloudProcess::command(const std::vector<std::string>& args) const {
  std::string line = binary().string() + " --data '" + data_.path().string() + "' --clock-offset " + clockOffset_;
  for (const auto& arg : args) line += " '" + arg + "'";
  line += " 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + line);
  std::array<char, 256> buffer{};
  std::string out;
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  const int status = pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string CloudProcess::pairCode(const std::vector<std::string>& args) const {
  std::vector<std::string> all = {"pair-code"};
  all.insert(all.end(), args.begin(), args.end());
  const auto run = command(all);
  if (run.exitCode != 0) throw std::runtime_error("pair-code failed: " + run.output);
  return run.output;
}

}  // namespace pantrova::cloud::testing
