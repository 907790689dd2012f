/*
 * Runs the hub binary as a child process and follows it through a pipe, signals and its exit
 * status. The constructor spawns it with stdout on the pipe and stderr in a file; linesUntilReady
 * reads the pipe, and stop or exitCode collects the child. stdout_ keeps all text read so far, and
 * consumed_ marks where the next unread line starts.
 */
#include "start_headless_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace pantrova::hub::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The list points into texts, so texts must outlive it and stay unchanged; the closing null is the
// end mark that posix_spawn needs.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

HeadlessHub::HeadlessHub(const std::vector<std::string>& args, const std::vector<std::string>& env,
                         const std::filesystem::path& stderrFile) {
  int fds[2];
  // Both ends close on exec, but the dup2 copy on stdout doesn't. The parent closes its own write
  // end after the spawn, or the pipe would never report its end.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argv{PANTROVA_HUB_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = env;
  // Both temporary pointer lists live until this full expression ends, which covers the call.
  const int failed = posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, pointers(argv).data(),
                                 pointers(envp).data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  out_ = fds[0];
  if (failed != 0) throw std::runtime_error("pantrova-hub could not be started");
}

HeadlessHub::~HeadlessHub() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(out_);
}

std::vector<std::string> HeadlessHub::linesUntilReady(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  std::vector<std::string> lines;
  for (;;) {
    for (std::size_t end; (end = stdout_.find('\n', consumed_)) != std::string::npos; consumed_ = end + 1) {
      lines.push_back(stdout_.substr(consumed_, end - consumed_));
      if (lines.back() == "ready") {
        // The return skips the loop's own step, so it is done here. With "a\nready\n", consumed_
        // goes from 0 to 2 and then to 8.
        consumed_ = end + 1;
        return lines;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd readable{out_, POLLIN, 0};
    if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) <= 0) return lines;
    char chunk[4096];
    const ssize_t got = ::read(out_, chunk, sizeof chunk);
    // A child that exits closes the pipe, so a refused start returns here without waiting out the
    // limit.
    if (got <= 0) return lines;
    stdout_.append(chunk, static_cast<std::size_t>(got));
  }
}

std::optional<int> HeadlessHub::stop(int signal, std::chrono::milliseconds limit) {
  ::kill(pid_, signal);
  return exitCode(limit);
}

std::optional<int> HeadlessHub::exitCode(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) break;
    if (ended < 0 || Clock::now() > until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The process id may be reused once the child is collected; -1 stops the destructor from killing
  // a stranger.
  pid_ = -1;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace pantrova::hub::testing
