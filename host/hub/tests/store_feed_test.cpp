/*
 * Exercises the feed by which devices follow a store: each change gets the next seq, and a page
 * gives the changes after a seq, waits for one, or tells the follower to reload. putMany fills the
 * log, page asks on the test's own thread, and pageLater asks on another thread that may sleep.
 * Tests with a sleeper first poll waitingPolls until it is counted, and then act. Long waits are
 * passed by pushing the test clock forward, not by sitting through them.
 */
#include <future>
#include <string>
#include <vector>

#include "store_fixture.h"

namespace pantrova::hub::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class FeedTest : public StoreTest {
 protected:
  void putMany(int count) {
    // 500 orders, put in turn; each put is one change
    for (int n = 0; n < count; ++n) {
      const int i = puts_++;
      // The version goes up by one each round, so a put never repeats the body the order already
      // has: put 0 creates order-100000 with an empty body, put 500 gives it version 1 and put
      // 1000 version 2.
      const Json body = i < 500 ? Json::object() : Json{{"version", i / 500}};
      ASSERT_TRUE(store.putOrder("order-" + std::to_string(100000 + i % 500), body).ok());
    }
  }
  // Runs on from call to call, so putMany(2) and then putMany(1) make three different orders.
  int puts_ = 0;
  // A change page asked for on another thread (literals: they outlive it; wait nullptr: absent).
  std::future<Json> pageLater(const char* after, const char* wait) {
    // The async policy is needed: a deferred call would not run before get(), and no waiter would
    // ever be counted. The future's destructor also blocks until the call has ended.
    return std::async(std::launch::async, [this, after, wait] { return page(after, wait); });
  }
};

TEST_F(FeedTest, PagesAndReloadRules) {
  putMany(5200);  // the log keeps the newest 5000: seq 201 to 5200
  // The border lies at 200: the follower then needs 201 to 5200, just what is kept. At 199 it
  // would also need 200, which is gone, so it has to reload.
  const struct {
    const char* name;
    const char* after;
    bool reload;
    std::size_t changes;
    std::uint64_t firstSeq;
  } cases[] = {
      {"after the newest", "5200", false, 0, 0},
      {"one behind", "5199", false, 1, 5200},
      {"just before the oldest kept", "200", false, 5000, 201},
      {"older than the oldest kept minus one", "199", true, 0, 0},
      {"from the start", "0", true, 0, 0},
      {"ahead of the hub", "5201", true, 0, 0},
      {"not a number counts as 0", "abc", true, 0, 0},
      {"signed", "+5199", true, 0, 0},
      {"far beyond 64 bits", "99999999999999999999999", true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json answer = page(c.after);
    EXPECT_EQ(answer["seq"], 5200);
    EXPECT_EQ(answer["reload"], c.reload);
    ASSERT_EQ(answer["changes"].size(), c.changes);
    // With an empty list there is no first or last change to look at.
    if (c.changes == 0) continue;
    EXPECT_EQ(answer["changes"][0]["seq"], c.firstSeq);
    EXPECT_EQ(answer["changes"].back()["seq"], 5200);
  }
  const Json newest = page("5199")["changes"][0];
  EXPECT_EQ(newest["kind"], "order");
  EXPECT_EQ(newest["at"], kTestNow);
  // The last put has i = 5199, and 5199 % 500 is 199; the orders are listed by id, so it is also
  // at index 199.
  EXPECT_EQ(newest["data"], snapshot()["orders"][199]);  // order-100199, put last
}

TEST_F(FeedTest, AnEmptyHubHasNothingToReload) {
  const Json answer = page("0");
  EXPECT_EQ(answer, (Json{{"seq", 0}, {"reload", false}, {"changes", Json::array()}}));
  // A missing after counts as 0, and 0 is neither behind nor ahead of an empty hub.
  EXPECT_EQ(page(nullptr)["reload"], false);
}

TEST_F(FeedTest, AskingAheadOfTheHubReloadsAtOnce) {
  putMany(3);
  auto asked = pageLater("9", "25");
  ASSERT_EQ(asked.wait_for(10s), std::future_status::ready) << "it waited instead of answering";
  EXPECT_EQ(asked.get()["reload"], true);
}

TEST_F(FeedTest, AWaiterWakesOnAChange) {
  putMany(2);
  auto waiter = pageLater("2", "20");
  // Without this the change could come before the question; the page would then be answered at
  // once and no wake-up tested.
  ASSERT_TRUE(eventually([&] { return store.waitingPolls() == 1; }));
  putMany(1);
  ASSERT_EQ(waiter.wait_for(10s), std::future_status::ready);  // half its wait: the change woke it
  const Json answer = waiter.get();
  EXPECT_EQ(answer["seq"], 3);
  ASSERT_EQ(answer["changes"].size(), 1u);
  EXPECT_EQ(answer["changes"][0]["seq"], 3);
}

// A wake-up without a change (a reset of nothing) makes the waiter look at the
// monotonic clock again: pushed short of its wait, it sleeps on; pushed past
// it, it answers. The wait is then known to lie between the two pushes, and no
// test sits through it.
TEST_F(FeedTest, AWaiterEndsAtItsWaitCappedAt30SecondsAndDefaultingTo25) {
  const struct {
    const char* name;
    const char* wait;  // nullptr: absent
    // Both count from the moment the wait began, and the true wait lies between them: 26 and 31
    // enclose the cap of 30, 21 and 26 the default of 25.
    std::chrono::seconds sleepsOnAt, endsAt;
  } cases[] = {
      {"five seconds", "5", 0s, 6s},
      {"wait above the cap", "999", 26s, 31s},
      {"wait at the cap", "30", 26s, 31s},
      {"no wait", nullptr, 21s, 26s},
      {"wait not an unsigned integer", "-5", 21s, 26s},
      {"wait as a fraction", "2.5", 21s, 26s},
  };
  putMany(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto waiter = pageLater("1", c.wait);
    ASSERT_TRUE(eventually([&] { return store.waitingPolls() == 1; }));
    // The push stays four or five seconds short of the end, which leaves a slow machine room,
    // since real time runs on as well.
    clock.advance(c.sleepsOnAt);
    ASSERT_TRUE(store.reset(Json::object()).ok());  // wakes every waiter, changes nothing
    EXPECT_EQ(waiter.wait_for(200ms), std::future_status::timeout) << "it answered before its wait was over";
    // Pushes add up: for "999", 26 s and then 5 s make 31 s. The clock is not set back between
    // cases; each wait starts from where it stands.
    clock.advance(c.endsAt - c.sleepsOnAt);
    ASSERT_TRUE(store.reset(Json::object()).ok());
    const bool ended = waiter.wait_for(10s) == std::future_status::ready;
    if (!ended) (void)store.putOrder("order-release", Json::object());  // lets the waiter go
    ASSERT_TRUE(ended) << "still waiting after its wait was over";
    EXPECT_EQ(waiter.get(), (Json{{"seq", 1}, {"reload", false}, {"changes", Json::array()}}));
  }
}

TEST_F(FeedTest, ManyWaitersAllWakeOnOneChange) {
  constexpr int kWaiters = 64;
  std::vector<std::future<Json>> waiters;
  for (int i = 0; i < kWaiters; ++i) waiters.push_back(pageLater("0", "20"));
  ASSERT_TRUE(eventually([&] { return store.waitingPolls() == kWaiters; }));
  putMany(1);
  for (auto& waiter : waiters) {
    ASSERT_EQ(waiter.wait_for(10s), std::future_status::ready);  // half their wait: the change woke them
    EXPECT_EQ(waiter.get()["changes"].size(), 1u);
  }
  // Each waiter has given its answer by now, so each must have taken itself off the count before
  // returning.
  EXPECT_EQ(store.waitingPolls(), 0u);
}

TEST_F(FeedTest, SwitchingOutletWakesFollowersIntoAReload) {
  ASSERT_EQ(store.start("outlet-1", "0123456789abcdef"), 0u);
  putMany(5);
  auto waiter = pageLater("5", "20");
  ASSERT_TRUE(eventually([&] { return store.waitingPolls() == 1; }));
  (void)store.start("outlet-2", "0123456789abcdef");
  ASSERT_EQ(waiter.wait_for(10s), std::future_status::ready);
  // The waiter had seen seq 5 and the new outlet begins at 0, so it wakes to find itself ahead of
  // the hub.
  EXPECT_EQ(waiter.get(), (Json{{"seq", 0}, {"reload", true}, {"changes", Json::array()}}));
}

TEST_F(FeedTest, SnapshotListsOrdersAndTicketsInByteOrder) {
  (void)store.start("outlet-1", "0123456789abcdef");
  for (const char* id : {"order-b000", "order-B000", "order-a000", "order-_000"}) {
    // One line that names the order's one kot makes one ticket, so four orders give the seq of 8
    // checked below. The line names no station, and its ticket id ends in _main.
    put(id, {{"kots", Json::array({{{"id", std::string("k") + id}}})},
             {"lines", Json::array({{{"kotId", std::string("k") + id}}})}});
  }
  const Json state = snapshot();
  EXPECT_EQ(state["outletId"], "outlet-1");
  EXPECT_EQ(state["seq"], 8);
  std::vector<std::string> orders, tickets;
  for (const Json& o : state["orders"]) orders.push_back(o["id"]);
  for (const Json& t : state["tickets"]) tickets.push_back(t["id"]);
  // In ASCII, capitals come before the underscore and the underscore before small letters,
  // whatever the locale.
  EXPECT_EQ(orders, (std::vector<std::string>{"order-B000", "order-_000", "order-a000", "order-b000"}));
  EXPECT_EQ(tickets, (std::vector<std::string>{"korder-B000_main", "korder-_000_main", "korder-a000_main",
                                               "korder-b000_main"}));
  EXPECT_EQ(state.size(), 4u);  // outletId, seq, orders, tickets
}

}  // namespace
}  // namespace pantrova::hub::testing
