// The host's work queues with real threads: separate queues never wait for
// each other, one key runs in order and alone, and the caps refuse at once.
#include "work_queues.h"

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

namespace pantrova::host {
namespace {

using namespace std::chrono_literals;

constexpr WorkQueueSpec kSlow{"slow", 4, 8, 2};
constexpr WorkQueueSpec kQuick{"quick", 1, 8, 8};

// A task that holds its worker until the test lets it go.
class Gate {
 public:
  std::function<void()> task() {
    return [this] {
      started_.fetch_add(1);
      opened_.wait();
    };
  }
  void open() { release_.set_value(); }
  int started() const { return started_.load(); }

 private:
  std::promise<void> release_;
  std::shared_future<void> opened_ = release_.get_future().share();
  std::atomic<int> started_{0};
};

bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 3000 && !done(); ++i) std::this_thread::sleep_for(10ms);
  return done();
}

TEST(WorkQueues, BlockedQueueDoesNotHoldUpAnother) {
  WorkQueues queues;
  Gate printers;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(queues.post(kSlow, "printer " + std::to_string(i), printers.task()));
  ASSERT_TRUE(eventually([&] { return printers.started() == 4; }));
  std::promise<void> sealed;
  ASSERT_TRUE(queues.post(kQuick, "", [&sealed] { sealed.set_value(); }));
  EXPECT_EQ(sealed.get_future().wait_for(60s), std::future_status::ready);
  printers.open();
}

TEST(WorkQueues, OneKeyRunsAloneAndInOrderWhileOthersRun) {
  WorkQueues queues;
  Gate first;
  std::mutex mutex;
  std::vector<std::string> ran;
  std::atomic<int> runningOfKey{0};
  std::atomic<bool> overlapped{false};
  auto record = [&](std::string name) {
    return [&, name] {
      if (runningOfKey.fetch_add(1) != 0) overlapped = true;
      {
        std::lock_guard lock(mutex);
        ran.push_back(name);
      }
      runningOfKey.fetch_sub(1);
    };
  };
  ASSERT_TRUE(queues.post(kSlow, "bar", first.task()));
  ASSERT_TRUE(eventually([&] { return first.started() == 1; }));
  ASSERT_TRUE(queues.post(kSlow, "bar", record("bar 2")));
  ASSERT_TRUE(queues.post(kSlow, "bar", record("bar 3")));
  std::promise<void> kitchen;
  ASSERT_TRUE(queues.post(kSlow, "kitchen", [&kitchen] { kitchen.set_value(); }));
  EXPECT_EQ(kitchen.get_future().wait_for(60s), std::future_status::ready) << "another printer waited for bar";
  {
    std::lock_guard lock(mutex);
    EXPECT_TRUE(ran.empty()) << "a print to bar ran beside the one before it";
  }
  first.open();
  ASSERT_TRUE(eventually([&] {
    std::lock_guard lock(mutex);
    return ran.size() == 2;
  }));
  EXPECT_EQ(ran, (std::vector<std::string>{"bar 2", "bar 3"}));
  EXPECT_FALSE(overlapped);
}

TEST(WorkQueues, FullKeyOrFullQueueIsRefusedAtOnce) {
  WorkQueues queues;
  Gate gate;
  ASSERT_TRUE(queues.post(kSlow, "bar", gate.task()));
  ASSERT_TRUE(eventually([&] { return gate.started() == 1; }));
  // Two may wait behind the running one; the third is refused, other keys are not.
  EXPECT_TRUE(queues.post(kSlow, "bar", gate.task()));
  EXPECT_TRUE(queues.post(kSlow, "bar", gate.task()));
  EXPECT_FALSE(queues.post(kSlow, "bar", gate.task()));
  EXPECT_TRUE(queues.post(kSlow, "kitchen", gate.task()));
  // Eight waiting in all fill the queue, whatever their keys.
  const WorkQueueSpec one{"one worker", 1, 8, 8};
  Gate held;
  ASSERT_TRUE(queues.post(one, "", held.task()));
  ASSERT_TRUE(eventually([&] { return held.started() == 1; }));
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(queues.post(one, "", held.task())) << i;
  EXPECT_FALSE(queues.post(one, "", held.task()));
  gate.open();
  held.open();
}

}  // namespace
}  // namespace pantrova::host
