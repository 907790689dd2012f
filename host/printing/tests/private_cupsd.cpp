/*
 * Runs a real cupsd as a child process and directs this process's CUPS client calls to it. The
 * constructor lays out the folder, start() writes the configuration, forks and waits for an
 * answer, and only then can queues be added through the command line tools. useForClients() must
 * precede the CUPS calls under test. Failures are returned as text with the scheduler's log
 * attached, and the destructor stops the child and removes the folder.
 */
#include "private_cupsd.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "loopback_peers.h"

namespace pantrova::printing::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kStartCeiling = 30s;

// A file that cannot be opened gives an empty string, so asking for the log before cupsd has
// written one is harmless.
std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct CommandResult {
  bool succeeded = false;
  std::string output;  // standard output and error together
};

// Reads until the command closes its output, then takes its exit status from pclose; only status 0
// counts as success.
CommandResult run(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {false, "cannot run " + command};
  CommandResult result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  result.succeeded = pclose(pipe) == 0;
  return result;
}

// lpstat exits 0 either way; only its words tell.
bool schedulerAnswers(const std::string& address) {
  return run("lpstat -h " + address + " -r").output == "scheduler is running\n";
}

void pointClientsAt(const std::string& server, const std::string& serverRoot) {
  setenv("CUPS_SERVER", server.c_str(), 1);
  setenv("CUPS_SERVERROOT", serverRoot.c_str(), 1);
  // CUPS also reads per-user settings below HOME, so that moves to the private folder as well.
  setenv("HOME", serverRoot.c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  cupsSetServer(nullptr);  // forget this thread's cached server and connection
}

}  // namespace

PrivateCupsd::PrivateCupsd() {
  char folder[] = "/tmp/pantrova-cupsd-XXXXXX";
  // On failure folder_ stays empty; start() refuses to run then, and the destructor removes
  // nothing.
  if (mkdtemp(folder) == nullptr) return;
  folder_ = folder;
  // The scheduler runs jobs as lp, which must reach the spool below.
  chmod(folder, 0755);
  for (const char* sub : {"spool", "tmp", "cache", "state", "log", "client"}) {
    fs::create_directory(folder_ + "/" + sub);
    // Set explicitly because the umask may have taken bits away when the folder was created.
    chmod((folder_ + "/" + sub).c_str(), 0755);
  }
}

PrivateCupsd::~PrivateCupsd() {
  // The check matters because kill with 0 or -1 would signal a whole group of processes. Waiting
  // for the exit also means the scheduler no longer writes to the folder when it is removed.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

void PrivateCupsd::writeConfiguration() const {
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before cupsd starts.
  std::ofstream(folder_ + "/cupsd.conf") << "Listen 127.0.0.1:" << port_ << "\n"
                                         << "LogLevel debug\nBrowsing No\nWebInterface No\n"
                                            "DefaultAuthType None\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                            "  </Limit>\n</Policy>\n";
  std::ofstream(folder_ + "/cups-files.conf")
      << "User lp\nGroup lp\nSystemGroup root\n"
      << "ServerRoot " << folder_ << "\nRequestRoot " << folder_ << "/spool\nTempDir " << folder_
      << "/tmp\nCacheDir " << folder_ << "/cache\nStateDir " << folder_ << "/state\nErrorLog " << folder_
      << "/log/error_log\nAccessLog " << folder_ << "/log/access_log\nPageLog " << folder_
      << "/log/page_log\nPrintcap " << folder_ << "/printcap\n";
}

std::optional<std::string> PrivateCupsd::start() {
  if (folder_.empty()) return "no temporary folder for cupsd";
  // cupsd needs a number in its configuration, so a port is picked and released first for it to
  // bind.
  port_ = refusedPort();
  writeConfiguration();
  const std::string conf = folder_ + "/cupsd.conf";
  const std::string files = folder_ + "/cups-files.conf";
  pid_ = fork();
  if (pid_ < 0) return "fork failed";
  if (pid_ == 0) {
    // -f keeps cupsd in the foreground, so pid_ is the scheduler itself and not a parent that
    // exits after forking.
    execlp("cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec failed. _exit leaves without running the test program's exit handlers
    // in the child.
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartCeiling;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child has been reaped here, so its number may be reused; -1 keeps the destructor from
      // signalling it.
      pid_ = -1;
      return "cupsd exited (status " + std::to_string(status) + "):\n" + errorLog();
    }
    if (schedulerAnswers(address())) return std::nullopt;
    std::this_thread::sleep_for(50ms);
  }
  return "cupsd did not answer within 30 s:\n" + errorLog();
}

std::optional<std::string> PrivateCupsd::administer(const std::string& program, const std::string& arguments) {
  const std::string command = program + " -h " + address() + " " + arguments;
  const CommandResult result = run(command);
  if (result.succeeded) return std::nullopt;
  return command + " failed: " + result.output + "\n" + errorLog();
}

std::optional<std::string> PrivateCupsd::addRawQueue(const std::string& name, std::uint16_t devicePort) {
  // After -p, the -E option enables the queue and lets it accept jobs; placed before -p it would
  // ask for encryption instead.
  return administer("lpadmin", "-p " + name + " -E -v socket://127.0.0.1:" + std::to_string(devicePort) + " -m raw");
}

std::optional<std::string> PrivateCupsd::setDefault(const std::string& name) {
  return administer("lpadmin", "-d " + name);
}

std::optional<std::string> PrivateCupsd::rejectJobs(const std::string& name) { return administer("cupsreject", name); }

void PrivateCupsd::useForClients() const { pointClientsAt(address(), folder_ + "/client"); }

std::string PrivateCupsd::errorLog() const { return readFile(folder_ + "/log/error_log"); }

void useUnreachableCupsServer() {
  // This folder is never created here; it only has to differ from the places where real client
  // settings live.
  const fs::path noConfiguration = fs::temp_directory_path() / "pantrova-no-cups";
  pointClientsAt("127.0.0.1:" + std::to_string(refusedPort()), noConfiguration.string());
}

}  // namespace pantrova::printing::testing
