#pragma once
// The headless hub as a child process: its stdout read line by line, its
// stderr in a file, its environment given whole (no LAN key inherited).
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pantrova::hub::testing {

class HeadlessHub {
 public:
  HeadlessHub(const std::vector<std::string>& args, const std::vector<std::string>& env,
              const std::filesystem::path& stderrFile);
  ~HeadlessHub();  // kills it when it still runs
  HeadlessHub(const HeadlessHub&) = delete;
  HeadlessHub& operator=(const HeadlessHub&) = delete;

  // Stdout lines up to and with "ready"; the lines so far when it did not come in time.
  std::vector<std::string> linesUntilReady(std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Sends the signal and waits for the exit: its code, or nullopt when it
  // did not exit in time or died of a signal.
  std::optional<int> stop(int signal, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // The exit code once it has ended on its own.
  std::optional<int> exitCode(std::chrono::milliseconds limit = std::chrono::seconds(10));
  [[nodiscard]] const std::string& stdoutText() const { return stdout_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string stdout_;
  std::size_t consumed_ = 0;
};

}  // namespace pantrova::hub::testing
