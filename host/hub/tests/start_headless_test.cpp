// pantrova-hub as a separate process, over real sockets.
#include <signal.h>

#include <memory>
#include <optional>
#include <regex>

#include "start_fixture.h"
#include "start_headless_process.h"

namespace pantrova::hub::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kHeadlessKey[] = "headless-lan-key-0123";
constexpr char kOutlet[] = "outlet-9";

// Each test gets its own temp folder, holding both the hub's data folder and its stderr log. A
// test may launch several hubs one after another in that folder.
class HeadlessHubTest : public ::testing::Test {
 protected:
  fs::path hubDir() const { return temp.path() / "hub"; }
  // Every launch truncates this file, so it holds the stderr of the latest hub only.
  fs::path logFile() const { return temp.path() / "stderr.log"; }
  std::vector<std::string> args(std::uint16_t port) const {
    return {"--port", std::to_string(port), "--data-dir", hubDir().string(), "--outlet", kOutlet};
  }
  // env is the child's whole environment, so passing an empty list really means that no key comes
  // from there.
  std::unique_ptr<HeadlessHub> launch(const std::vector<std::string>& arguments,
                                      const std::vector<std::string>& env = {std::string("PANTROVA_HUB_LAN_KEY=") +
                                                                             kHeadlessKey}) {
    return std::make_unique<HeadlessHub>(arguments, env, logFile());
  }
  // False covers both a timeout and a child that ended before printing "ready".
  static bool becameReady(HeadlessHub& hub) {
    const auto lines = hub.linesUntilReady();
    return !lines.empty() && lines.back() == "ready";
  }
  // A missing or broken file gives a discarded JSON value, not an exception.
  json savedState() const { return json::parse(readText(hubDir() / "state.json"), nullptr, false); }

  TempDir temp;
};

// Runs the same round for three key sources: start, read the URLs, store an order, stop, then look
// at the saved file. The signed PUT is what proves which key the hub took.
TEST_F(HeadlessHubTest, ServesWithTheKeyFromEitherSourceAndSavesOnSigterm) {
  const fs::path keyFile = temp.path() / "lan.key";
  const struct {
    const char* name;
    std::vector<std::string> env;
    std::optional<std::string> fileText;
  } cases[] = {
      {"from the environment", {std::string("PANTROVA_HUB_LAN_KEY=") + kHeadlessKey}, std::nullopt},
      {"from a file, its line end dropped", {}, std::string(kHeadlessKey) + "\n"},
      {"the named file before the environment", {"PANTROVA_HUB_LAN_KEY=some-other-key-of-old"}, std::string(kHeadlessKey)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one temp folder. Without this, a later case would load the order saved by
    // the one before, and version 1 is expected of a fresh order.
    fs::remove_all(hubDir());
    const std::uint16_t port = freePort();
    std::vector<std::string> arguments = args(port);
    // In the third case the environment holds a different key, so a 200 for kHeadlessKey shows
    // that the file won.
    if (c.fileText) {
      writeText(keyFile, *c.fileText);
      arguments.insert(arguments.end(), {"--lan-key-file", keyFile.string()});
    }
    auto hub = launch(arguments, c.env);

    const std::vector<std::string> lines = hub->linesUntilReady();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back(), "ready") << readText(logFile());
    const std::regex url("http://[0-9.]+:" + std::to_string(port));
    // Everything before the closing "ready" must be a URL with the chosen port. No URL at all also
    // passes, as on a machine without a LAN address.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], url)) << lines[i];

    const json health = okJson(testing::exchange(port, plainRequest("GET", "/hub/health")));
    EXPECT_EQ(health["app"], "pantrova-hub");
    EXPECT_EQ(health["outletId"], kOutlet);
    EXPECT_EQ(health["ready"], true);
    const json stored = okJson(signedCall(port, kHeadlessKey, "PUT", "/hub/orders/order-0001", orderWithKot("kot-0001")));
    EXPECT_EQ(stored["version"], 1);

    // stop gives nullopt for a timeout or a death by signal, which isn't equal to 0, so only a
    // clean exit passes. The state file is read after the exit, when the last save is done.
    EXPECT_EQ(hub->stop(SIGTERM), 0) << readText(logFile());
    const json saved = savedState();
    EXPECT_EQ(saved["outletId"], kOutlet);
    EXPECT_TRUE(saved["orders"].contains("order-0001")) << saved.dump();
    EXPECT_EQ(saved["tickets"].size(), 1u);
    // Gathers stdout, stderr and the state file, so that one search covers these three places
    // where the key could leak.
    const std::string everything = hub->stdoutText() + readText(logFile()) + readText(hubDir() / "state.json");
    EXPECT_EQ(everything.find(kHeadlessKey), std::string::npos) << "the LAN key was printed or saved";
  }
}

// Stores an order in one process, ends it with SIGINT and expects a second process on the same
// folder to serve that order.
TEST_F(HeadlessHubTest, RestartsFromTheStateFileInItsFolder) {
  std::uint16_t port = freePort();
  {
    auto first = launch(args(port));
    ASSERT_TRUE(becameReady(*first)) << readText(logFile());
    okJson(signedCall(port, kHeadlessKey, "PUT", "/hub/orders/order-0001", orderWithKot("kot-0001")));
    // The first hub must have exited before the second starts, since both use the same state file.
    EXPECT_EQ(first->stop(SIGINT), 0) << readText(logFile());
  }
  port = freePort();
  auto second = launch(args(port));
  ASSERT_TRUE(becameReady(*second)) << readText(logFile());
  const json state = okJson(signedCall(port, kHeadlessKey, "GET", "/hub/state"));
  // The order and its kitchen ticket each took one sequence number, and the restart neither resets
  // nor advances the count.
  EXPECT_EQ(state["seq"], 2);
  ASSERT_EQ(state["orders"].size(), 1u);
  EXPECT_EQ(state["orders"][0]["id"], "order-0001");
}

// Each case must end without "ready", with the right exit code and a message on stderr. Code 2
// goes with wrong arguments or keys, code 1 with a port that can't be bound.
TEST_F(HeadlessHubTest, RefusesToStartWithAClearMessage) {
  // Stays alive for the whole test, so its port is still taken when the last case runs.
  PortBlocker busy;
  const std::uint16_t port = freePort();
  // Appends to a complete argument list. The case with 70000 therefore passes --port twice, and
  // the bad second value must still be refused.
  auto withArgs = [&](std::vector<std::string> more) {
    std::vector<std::string> all = args(port);
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::string keyEnv = std::string("PANTROVA_HUB_LAN_KEY=") + kHeadlessKey;
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> env;
    std::string message;
    int exitCode;
  } cases[] = {
      {"no key anywhere", args(port), {}, "The outlet key is missing", 2},
      {"a 15-byte key", args(port), {"PANTROVA_HUB_LAN_KEY=0123456789abcde"}, "The outlet key is missing", 2},
      {"the key on the command line", withArgs({"--lan-key", kHeadlessKey}), {}, "never taken from the command line", 2},
      {"an unreadable key file", withArgs({"--lan-key-file", (temp.path() / "missing.key").string()}), {},
       "could not be read", 2},
      {"no outlet", {"--port", std::to_string(port), "--data-dir", hubDir().string()}, {keyEnv},
       "--data-dir and --outlet are needed", 2},
      {"a port beyond 65535", withArgs({"--port", "70000"}), {keyEnv}, "--port must be a whole number", 2},
      {"an unknown flag", withArgs({"--verbose", "yes"}), {keyEnv}, "unknown argument \"--verbose\"", 2},
      {"a busy port",
       {"--port", std::to_string(busy.port()), "--data-dir", hubDir().string(), "--outlet", kOutlet},
       {keyEnv},
       "Port " + std::to_string(busy.port()) + " is not free: Address already in use",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto hub = launch(c.arguments, c.env);
    EXPECT_FALSE(becameReady(*hub));
    // becameReady can return as soon as the child's stdout closes, a little before the process is
    // gone, so exitCode waits for it.
    EXPECT_EQ(hub->exitCode(), c.exitCode);
    const std::string log = readText(logFile());
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
    // Matters most for the case with the key on the command line: the refusal must not repeat the
    // value it was given.
    EXPECT_EQ(log.find(kHeadlessKey), std::string::npos) << "the LAN key was printed";
  }
}

}  // namespace
}  // namespace pantrova::hub::testing
