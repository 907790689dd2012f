/*
 * Starts the printer with its output on pipes and lets a test wait for a line, the port or the
 * exit code. Reading goes through one helper that polls up to a deadline, so a silent printer
 * makes a wait fail instead of hanging. Waiting for a line discards the lines before it, and
 * asking for the port does that too, so the order of waits matters. The exit code is kept once the
 * child is reaped, which tells the destructor that nothing is left to kill.
 */
#pragma once
// The virtual-printer binary run as a child process, its stdout read line by
// line against deadlines (never fixed sleeps), and a scratch output folder.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "virtual-printer-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class PrinterProcess {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kDeadline = std::chrono::seconds(20);

  explicit PrinterProcess(std::vector<std::string> args) {
    int out[2], err[2];
    // Close-on-exec keeps the spare pipe ends out of the printer, while the copies made by dup2
    // lose that flag and survive.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(VIRTUAL_PRINTER_BINARY)};
      for (auto& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // _exit skips the exit handlers and buffered output inherited from the test process.
      _exit(127);
    }
    // While the parent held a write end, reading would never reach end of file after the child
    // ended.
    close(out[1]);
    close(err[1]);
    stdout_ = out[0];
    stderr_ = err[0];
  }

  ~PrinterProcess() {
    if (pid_ > 0 && !exitCode_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
    if (stderr_ >= 0) close(stderr_);
  }

  // The next stdout line containing `text`, or nothing when the deadline passes.
  std::optional<std::string> waitForLine(const std::string& text, Clock::duration within = kDeadline) {
    const auto deadline = Clock::now() + within;
    for (;;) {
      // Uses up complete lines already received before reading more; a partial line stays buffered
      // until its end arrives.
      for (std::size_t end; (end = buffered_.find('\n')) != std::string::npos;) {
        std::string line = buffered_.substr(0, end);
        buffered_.erase(0, end + 1);
        if (line.find(text) != std::string::npos) return line;
      }
      if (!readSome(stdout_, buffered_, deadline)) return std::nullopt;
    }
  }

  // The port from the "listening on HOST:PORT" line.
  int port() {
    if (!port_) {
      const auto line = waitForLine("listening on");
      port_ = line ? std::stoi(line->substr(line->rfind(':') + 1)) : 0;
    }
    return port_;
  }

  // Signals the printer and waits for it to end; answers its exit code.
  std::optional<int> stop(int signal = SIGTERM) {
    kill(pid_, signal);
    return waitForExit();
  }

  std::optional<int> waitForExit() {
    const auto deadline = Clock::now() + kDeadline;
    while (!exitCode_ && Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Death by a signal becomes 128 plus its number, as shells report it, so SIGKILL gives
        // 137.
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        poll(nullptr, 0, 10);
      }
    }
    return exitCode_;
  }

  // Everything written to stderr; call after the process ended.
  std::string errors() {
    std::string all;
    // Each read gets a fresh 200 ms, so this ends at end of file or after a silence of that
    // length.
    while (readSome(stderr_, all, Clock::now() + std::chrono::milliseconds(200))) {
    }
    return all;
  }

 private:
  static bool readSome(int fd, std::string& into, Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Less than a millisecond rounds down to 0 and counts as expired; a negative timeout would
    // make poll wait without limit.
    if (left <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return false;
    into.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int stdout_ = -1, stderr_ = -1;
  std::string buffered_;
  int port_ = 0;
  std::optional<int> exitCode_;
};
