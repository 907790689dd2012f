/*
 * Runs a HubSaver against a live store and a temporary folder, and reads back the state.json it
 * writes. A test changes the store with putOrder or markDirty; the save then comes either from the
 * saver's own thread, with SaveLog telling the test which seq was reached, or from a direct
 * saveIfDirty call. The failure tests block the path of the file, see the save fail, clear the
 * path and expect the same change to be written after all. The last test times how long taking a
 * copy of a very full store lasts and checks that a load gives back the same state.
 */
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "pantrova/hub/hub_persistence.h"
#include "store_fixture.h"

namespace pantrova::hub::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The seqs the saver reports, for a test thread to wait on.
class SaveLog {
 public:
  // The callback keeps a pointer to this log, so the log has to outlive the saver that gets these
  // options. In SaverTest it does: the savers are locals of the test bodies, the log is a member
  // of the fixture.
  HubSaver::Options options(std::chrono::milliseconds interval) {
    return {interval, [this](std::uint64_t seq) {
              std::lock_guard lock(mutex_);
              seqs_.push_back(seq);
              saved_.notify_all();
            }};
  }
  // Accepts a later seq too, because one save can cover several changes: after seqs 2 to 101 the
  // log may hold 57 and 101, or 101 alone. Looks at the last entry only, and gives false when the
  // limit passes first.
  bool waitFor(std::uint64_t seq, std::chrono::milliseconds limit = 10s) {
    std::unique_lock lock(mutex_);
    return saved_.wait_for(lock, limit, [&] { return !seqs_.empty() && seqs_.back() >= seq; });
  }
  std::size_t count() {
    std::lock_guard lock(mutex_);
    return seqs_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable saved_;
  std::vector<std::uint64_t> seqs_;
};

class SaverTest : public StoreTest {
 protected:
  std::uint64_t savedSeq() { return Json::parse(readFile(folder / "state.json"))["seq"]; }
  TempFolder folder;
  SaveLog saves;
};

// Reads the thread names Linux lists under /proc. A thread can end between the listing and the
// read; readFile then gives an empty string, so back() needs the check before it. The kernel ends
// each name with a newline, which is dropped so that names compare equal.
std::vector<std::string> threadNames() {
  std::vector<std::string> names;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name = readFile(task.path() / "comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    names.push_back(name);
  }
  return names;
}

TEST_F(SaverTest, SavesChangesOnItsOwnThreadAndOnStop) {
  HubSaver saver(store, folder.path(), saves.options(20ms));
  ASSERT_TRUE(saver.start());
  EXPECT_TRUE(eventually([] {
    const auto names = threadNames();
    return std::find(names.begin(), names.end(), "hub-save") != names.end();
  }));

  (void)store.putOrder("order-0001", Json::object());
  ASSERT_TRUE(saves.waitFor(1));
  EXPECT_EQ(savedSeq(), 1u);

  // A burst of changes within one turn is written together.
  const std::size_t before = saves.count();
  for (int i = 0; i < 100; ++i) (void)store.putOrder("order-" + std::to_string(1000 + i), Json::object());
  // order-0001 took seq 1, so the burst of 100 takes 2 to 101.
  ASSERT_TRUE(saves.waitFor(101));
  // Ten leaves room for a slow machine, where the burst spreads over several 20 ms turns, yet
  // still rules out one save for each order. The count only grows, so the subtraction cannot wrap.
  EXPECT_LE(saves.count() - before, 10u);

  (void)store.putOrder("order-last", Json::object());
  EXPECT_TRUE(saver.stop());  // the final save needs no turn
  EXPECT_EQ(savedSeq(), 102u);
  EXPECT_FALSE(fs::exists(folder / "state.tmp"));
}

// Makes the folder read-only for everyone: root writes past the mode bits, so
// as root the folder is bound read-only onto itself in a mount namespace of
// this process's own (nobody else sees it). False when that cannot be done.
bool makeReadOnly(const fs::path& folder) {
  if (::geteuid() != 0) return ::chmod(folder.c_str(), 0500) == 0;
  // Static, so the process leaves its first mount namespace once, however often this is called.
  // Making the whole tree private keeps the mounts below from spreading back to the namespace it
  // came from.
  static const bool ownMounts = ::unshare(CLONE_NEWNS) == 0 &&
                                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  // Two calls are needed: Linux ignores the read-only flag on the call that makes a bind mount, so
  // it is set by a remount.
  return ownMounts && ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// Undoes makeReadOnly by the same choice of user: root takes the bind mount off again, anyone else
// gets the mode bits back.
void makeWritable(const fs::path& folder) {
  if (::geteuid() != 0) ::chmod(folder.c_str(), 0700);
  else ::umount(folder.c_str());
}

TEST_F(SaverTest, AFailedSaveIsTriedAgain) {
  // Cleared only by the read-only case. That case has to stay last, since the loop passes over
  // each case that comes after the flag is cleared.
  bool readOnlyRan = true;
  const struct {
    const char* name;
    std::function<void(const fs::path&)> breakIt, fixIt;
  } cases[] = {
      {"state.json is a folder", [](const fs::path& f) { fs::create_directories(f / "state.json" / "x"); },
       [](const fs::path& f) { fs::remove_all(f / "state.json"); }},
      {"the folder is missing", [](const fs::path& f) { fs::remove_all(f); },
       [](const fs::path& f) { fs::create_directories(f); }},
      {"the folder is read-only", [&](const fs::path& f) { readOnlyRan = makeReadOnly(f); }, makeWritable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The name of the case is also its folder, so what one case breaks cannot touch the next.
    const fs::path hubFolder = folder / c.name;
    fs::create_directories(hubFolder);
    HubSaver saver(store, hubFolder);
    (void)store.putOrder(std::string("order-") + c.name, Json::object());
    c.breakIt(hubFolder);
    if (!readOnlyRan) continue;  // reported as a skip below
    EXPECT_FALSE(saver.saveIfDirty());
    EXPECT_FALSE(saver.saveIfDirty());  // still dirty after the failure
    c.fixIt(hubFolder);
    EXPECT_TRUE(saver.saveIfDirty());
    EXPECT_EQ(Json::parse(readFile(hubFolder / "state.json"))["seq"], store.seq());
  }
  if (!readOnlyRan) GTEST_SKIP() << "the folder could not be made read-only (as root: no mount namespace of its own)";
}

TEST_F(SaverTest, TheThreadRetriesUntilTheFileCanBeWritten) {
  // A folder stands where the file should go, so the temporary file can be written but cannot take
  // its place.
  fs::create_directories(folder / "state.json" / "in-the-way");
  HubSaver saver(store, folder.path(), saves.options(20ms));
  ASSERT_TRUE(saver.start());
  (void)store.putOrder("order-0001", Json::object());
  ASSERT_TRUE(eventually([&] { return fs::exists(folder / "state.tmp"); }));  // a turn tried and failed
  // Nothing changes in the store from here on, so a report of seq 1 can only come from a retry of
  // the change that failed.
  fs::remove_all(folder / "state.json");
  ASSERT_TRUE(saves.waitFor(1));
  EXPECT_EQ(savedSeq(), 1u);
}

// The largest state the limits allow in practice: 2000 orders of 30 lines in 3
// stations, so 6000 tickets, and a full log.
void fillLargest(HubStore& store) {
  for (int o = 0; o < 2000; ++o) {
    const std::string id = "order-" + std::to_string(100000 + o);
    Json lines = Json::array();
    for (int l = 0; l < 30; ++l) {
      lines.push_back({{"id", id + "-line-" + std::to_string(l)},
                       {"menuItemId", "item-" + std::to_string(l * 7)},
                       {"name", "Paneer Butter Masala " + std::to_string(l)},
                       {"quantity", 1 + l % 3},
                       {"modifierIds", Json::array({"mod-extra-cheese", "mod-less-spicy"})},
                       {"modifiers", "Extra cheese, less spicy"},
                       {"stationId", l % 3 == 0 ? "grill" : l % 3 == 1 ? "tandoor" : "bar"},
                       {"kotId", id + "-kot"}});
    }
    const HubReply reply = store.putOrder(id, {{"tableId", "table-" + std::to_string(o)},
                                               {"tableCode", std::to_string(o)},
                                               {"captainName", "Captain Ravi"},
                                               {"pax", 4},
                                               {"total", 2450.5},
                                               {"lines", lines},
                                               {"kots", Json::array({{{"id", id + "-kot"}}})}});
    // A failed assertion leaves this function only, not the test that called it; the size checks
    // there catch a store that was not filled.
    ASSERT_TRUE(reply.ok());
  }
}

TEST_F(SaverTest, CopyingTheLargestStateHoldsTheLockBriefly) {
  fillLargest(store);
  // Each order logs itself and its three tickets, 8000 changes in all, of which the log keeps
  // 5000.
  ASSERT_EQ(store.copy().log.size(), 5000u);
  ASSERT_EQ(store.copy().tickets.size(), 6000u);

  std::vector<std::chrono::nanoseconds> holds;
  for (int i = 0; i < 51; ++i) {
    // takeIfDirty hands out a copy only when something changed, and taking it clears the mark, so
    // each round sets it anew.
    store.markDirty();
    const auto started = std::chrono::steady_clock::now();
    const auto copy = store.takeIfDirty();
    // Read before the copy goes out of scope, so freeing it is not counted. The figure spans the
    // whole call and is therefore an upper bound for the lock.
    holds.push_back(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(copy.has_value());
  }
  std::sort(holds.begin(), holds.end());
  // With 51 sorted values, index 25 has 25 on either side.
  const double medianUs = holds[holds.size() / 2].count() / 1000.0;
  const double worstUs = holds.back().count() / 1000.0;

  using Ms = std::chrono::duration<double, std::milli>;
  const auto saveStarted = std::chrono::steady_clock::now();
  HubSaver saver(store, folder.path());
  store.markDirty();
  ASSERT_TRUE(saver.saveIfDirty());
  const double saveMs = Ms(std::chrono::steady_clock::now() - saveStarted).count();
  const double fileMb = fs::file_size(folder / "state.json") / 1e6;

  std::printf("[ figures  ] lock held to copy the largest state: median %.1f us, worst of 51 %.1f us; "
              "whole save %.1f ms for %.1f MB\n",
              medianUs, worstUs, saveMs, fileMb);
  RecordProperty("copy_lock_median_us", std::to_string(medianUs));
  RecordProperty("whole_save_ms", std::to_string(saveMs));
  // Far above the goal, so a busy machine cannot fail it; the benchmark holds the real figure.
  EXPECT_LT(medianUs, 5000.0);
  HubStore loaded(loadHubState(folder.path()), clock);
  // Loaded and written again, the file comes out byte for byte the same.
  EXPECT_TRUE(serialiseHubState(loaded.copy()) == serialiseHubState(store.copy()));
}

}  // namespace
}  // namespace pantrova::hub::testing
