/*
 * Starts the service's binary with arguments it has to refuse and checks the exit code and the
 * message it leaves. Each row of the table is run through a shell, so the real process is tested
 * from parsing to exit status. In the table, exit code 2 goes with arguments that cannot be used,
 * and 1 with a well-formed subcommand that finds no outlet in the empty data folder.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/cloud_process.h"
#include "support/temp_folder.h"

namespace pantrova::cloud::testing {
namespace {

struct Run {
  int exitCode;
  std::string output;
};

Run runCloud(const std::string& args) {
  // popen hands back standard output alone; 2>&1 joins standard error to it, so the message is
  // found on whichever stream it comes.
  std::string command = CloudProcess::binary().string() + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 256> buffer{};
  std::string output;
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  // pclose waits for the process and returns a wait status, not the exit code, so WEXITSTATUS has
  // to unpack it. A run that did not exit normally becomes -1, which matches no row.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLine, RefusesWhatItCannotUseWithOneLine) {
  TempFolder folder;
  const std::string data = "--data " + folder.path().string();
  struct Case {
    const char* name;
    std::string args;
    int exitCode;
    const char* says;
  } cases[] = {
      {"no data folder", "--port 0", 2, "--data DIR is required"},
      {"port not a number", data + " --port eighty", 2, "--port expects a number"},
      {"port out of range", data + " --port 70000", 2, "--port expects a number"},
      {"unknown argument", data + " --colour", 2, "unknown argument --colour"},
      {"clock offset not a number", data + " --port 0 --clock-offset soon", 2, "--clock-offset expects a number"},
      {"no kitchen time at all", data + " --port 0 --kitchen-time-limit 0", 2,
       "--kitchen-time-limit expects a number from 1 to 86400"},
      {"unknown seed", data + " --port 0 --seed nowhere", 2, "Seeds built in: demo"},
      {"pairing code without an outlet", data + " pair-code", 1, "No outlet is set up yet"},
      {"setting without an outlet", data + " set-setting printMode BROWSER", 1, "No outlet is set up yet"},
      {"setting without a value", data + " set-setting printMode", 2, "set-setting needs a value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = runCloud(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace pantrova::cloud::testing
