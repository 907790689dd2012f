// Kills a process that keeps changing orders with SIGKILL at random moments and
// checks after every kill that "state.json" loads and holds every change whose
// save had completed before the kill.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pantrova/hub/hub_persistence.h"
#include "store_fixture.h"

extern char** environ;

namespace pantrova::hub::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kOrders = 200;  // as the writer cycles them

// One run of the writer, up to its kill: the highest seq it reported saved.
class WriterRun {
 public:
  explicit WriterRun(const fs::path& folder) {
    int fds[2];
    // close-on-exec, so writers started by other lanes do not hold this pipe open
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::string writer = HUB_CRASH_WRITER, dir = folder.string(), interval = "10";
    char* args[] = {writer.data(), dir.data(), interval.data(), nullptr};
    const int failed = posix_spawn(&pid_, writer.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out_ = fds[0];
    if (failed != 0) throw std::runtime_error("the crash writer could not be started");
  }
  ~WriterRun() { ::close(out_); }

  // Reads its reports until it is ready or `until` has come; false when not ready.
  bool readUntilReady(Clock::time_point until) {
    readUntil(until, [this] { return ready_; });
    return ready_;
  }

  // Reads its reports until `at`, kills it, then reads what it wrote before dying.
  std::uint64_t killAt(Clock::time_point at) {
    readUntil(at, [] { return false; });
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exitedEarly_ = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    while (readSome()) {
    }
    return lastSaved_;
  }
  [[nodiscard]] bool exitedEarly() const { return exitedEarly_; }

 private:
  template <typename Done>
  void readUntil(Clock::time_point until, Done done) {
    while (!done() && Clock::now() < until) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd readable{out_, POLLIN, 0};
      if (::poll(&readable, 1, static_cast<int>(std::max<long long>(left, 0))) > 0 && !readSome()) return;
    }
  }

  bool readSome() {
    char chunk[4096];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
      if (pending_.rfind("ready", 0) == 0) ready_ = true;
      if (pending_.rfind("saved ", 0) != 0) continue;
      lastSaved_ = std::max<std::uint64_t>(lastSaved_, std::stoull(pending_.substr(6, end - 6)));
    }
    return true;
  }

  pid_t pid_ = 0;
  int out_ = -1;
  std::string pending_;
  std::uint64_t lastSaved_ = 0;
  bool exitedEarly_ = false;
  bool ready_ = false;
};

// The note of the order that change `seq` wrote, as the file holds it (0: none).
std::uint64_t noteOfOrderFor(const HubStateCopy& state, std::uint64_t seq) {
  const std::string id = "crash-order-" + std::to_string(seq % kOrders);
  std::uint64_t note = 0;
  state.orders.forEach([&](const HubOrderPtr& order) {
    if (order->id == id) note = std::stoull(Json::parse(*order->json)["note"].get<std::string>());
  });
  return note;
}

bool looksWhole(const fs::path& file) { return Json::accept(readFile(file)); }

struct LaneFigures {
  int runsWithSaves = 0;
  int tornTemps = 0;
  std::uint64_t acknowledged = 0;  // the state carries on from run to run
};

// Kills `kills` writers one after the other on one folder, checking the file after each.
void killLoop(int lane, int kills, LaneFigures& figures) {
  TempFolder folder;
  std::mt19937 random(std::random_device{}());
  // Most kills come while the writer saves; every fourth may come while it starts and loads.
  std::uniform_int_distribution<int> killAfterMs(0, 100), killEarly(0, 3);
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("lane " + std::to_string(lane) + ", kill " + std::to_string(k + 1));
    WriterRun run(folder.path());
    if (killEarly(random) != 0) {
      ASSERT_TRUE(run.readUntilReady(Clock::now() + std::chrono::seconds(10)));
    }
    const std::uint64_t saved = run.killAt(Clock::now() + std::chrono::milliseconds(killAfterMs(random)));
    ASSERT_FALSE(run.exitedEarly()) << "the writer ended before it was killed";
    if (saved > 0) ++figures.runsWithSaves;
    figures.acknowledged = std::max(figures.acknowledged, saved);
    if (fs::exists(folder / "state.tmp") && !looksWhole(folder / "state.tmp")) ++figures.tornTemps;

    // Once a save was acknowledged the file must be there; whenever it is there it must load.
    ASSERT_TRUE(figures.acknowledged == 0 || fs::exists(folder / "state.json"));
    if (!fs::exists(folder / "state.json")) continue;
    const HubStateCopy state = HubStore(loadHubState(folder.path())).copy();
    ASSERT_FALSE(fs::exists(folder / "state.json.bad")) << "state.json was damaged";
    if (figures.acknowledged == 0) continue;
    ASSERT_GE(state.seq, figures.acknowledged);
    ASSERT_GE(noteOfOrderFor(state, figures.acknowledged), figures.acknowledged);
    ASSERT_FALSE(state.log.empty());
    EXPECT_EQ(state.log.entries().back()->seq, state.seq);
  }
}

TEST(CrashSafety, EverySavedChangeSurvivesAKill) {
  const char* wanted = std::getenv("PANTROVA_CRASH_KILLS");
  const int kills = wanted != nullptr ? std::atoi(wanted) : 200;
  constexpr int kLanes = 4;  // independent folders side by side, to keep the test short
  std::vector<LaneFigures> lanes(kLanes);
  const auto started = Clock::now();
  std::vector<std::thread> threads;
  for (int lane = 0; lane < kLanes; ++lane) {
    const int share = kills / kLanes + (lane < kills % kLanes ? 1 : 0);
    threads.emplace_back([&, lane, share] { killLoop(lane, share, lanes[lane]); });
  }
  for (auto& thread : threads) thread.join();

  LaneFigures total;
  for (const LaneFigures& lane : lanes) {
    total.runsWithSaves += lane.runsWithSaves;
    total.tornTemps += lane.tornTemps;
    total.acknowledged += lane.acknowledged;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  std::printf("[ figures  ] %d kills in %.1f s; %d runs had saves acknowledged; %d kills left a torn state.tmp; "
              "%llu changes acknowledged\n",
              kills, seconds, total.runsWithSaves, total.tornTemps,
              static_cast<unsigned long long>(total.acknowledged));
  RecordProperty("kills", kills);
  RecordProperty("torn_temp_files", total.tornTemps);
  EXPECT_GT(total.runsWithSaves, kills / 2);  // the kills did land among saves, not only during start-up
}

}  // namespace
}  // namespace pantrova::hub::testing
