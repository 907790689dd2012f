#include "support/cloud_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/demo_seed.h"

namespace pantrova::cloud::testing {
namespace {

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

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
  nlohmann::json seed = demoSeed();
  for (auto& outlet : seed["outlets"]) {
    for (auto& schedule : outlet["schedules"]) schedule["isActive"] = false;
    for (auto& offer : outlet["offers"]) {
      const auto& when = offer["rule"]["when"];
      const bool timed = !when["from"].is_null() || !when["to"].is_null() || !when["days"].empty();
      if (timed) offer["isActive"] = false;
    }
  }
  return seed;
}

}  // namespace

std::filesystem::path CloudProcess::binary() { return std::filesystem::path(PANTROVA_BIN_DIR) / "pantrova-cloud"; }

CloudProcess::CloudProcess(std::vector<std::string> extraArgs) : extraArgs_(std::move(extraArgs)) {
  logFile_ = data_.path() / "cloud.log";
  seedFile_ = data_.path() / kSeedFileName;
  std::ofstream(seedFile_) << timelessSeed().dump();
  start();
}

CloudProcess::~CloudProcess() { stop(); }

std::string CloudProcess::output() const { return readWhole(logFile_); }

void CloudProcess::start() {
  std::vector<std::string> args = {binary().string(), "--port", "0", "--data", data_.path().string(),
                                   "--seed-file", seedFile_.string()};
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
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

int CloudProcess::stopWithStatus() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

void CloudProcess::restart() {
  stop();
  start();
}

std::string CloudProcess::pairCode(const std::vector<std::string>& args) const {
  std::string command = binary().string() + " --data '" + data_.path().string() + "' pair-code";
  for (const auto& arg : args) command += " '" + arg + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run pair-code");
  std::array<char, 256> buffer{};
  std::string out;
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  if (pclose(pipe) != 0) throw std::runtime_error("pair-code failed: " + out);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace pantrova::cloud::testing
