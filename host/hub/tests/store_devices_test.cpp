/*
 * Tests the store directly, without sockets: which devices it counts, what its health record says
 * and what a repeated start keeps or clears. Time moves only when a test advances the fixture's
 * clock, so the one-minute window can be checked to the second. takeIfDirty is called before a
 * repeated start to clear the dirty mark, so that a copy taken afterwards must come from that
 * start.
 */
#include "store_fixture.h"

namespace pantrova::hub::testing {
namespace {

using namespace std::chrono_literals;

using HubStartTest = StoreTest;

Json health(const HubStore& store) { return Json::parse(store.healthBody()); }

TEST_F(HubStartTest, CountsDevicesSeenInTheLastMinuteButNeverLoopback) {
  (void)store.start("outlet-1", "0123456789abcdef");
  const struct {
    const char* peer;
    bool counted;
  } peers[] = {
      {"192.168.1.20", true}, {"10.0.0.5", true},      {"fe80::1", true},  {"127.0.0.1", false},
      {"127.5.6.7", false},   {"::1", false},          {"::ffff:127.0.0.1", false},
      {"192.168.1.20", true},  // the same device again
  };
  for (const auto& p : peers) store.noteDevice(p.peer);
  EXPECT_EQ(store.activeDevices(), 3u);
  EXPECT_EQ(health(store)["devices"], 3);

  clock.advance(59s);
  // Seen again at 59 s, this device is 1 s old at the 60 s mark, while the other two are exactly
  // 60 s old and drop out. The window therefore excludes its own end.
  store.noteDevice("10.0.0.5");
  EXPECT_EQ(store.activeDevices(), 3u);
  clock.advance(1s);  // the first two were last seen 60 s ago
  EXPECT_EQ(store.activeDevices(), 1u);
  EXPECT_EQ(store.start("outlet-1", "0123456789abcdef"), 1u);
}

// Compares the whole record, so an added or missing field fails too. The order has no KOT and so
// makes no ticket, which is why seq is 1 here and not 2.
TEST_F(HubStartTest, HealthRecord) {
  EXPECT_EQ(health(store), (Json{{"ok", true}, {"app", "pantrova-hub"}, {"outletId", ""}, {"ready", false},
                                 {"seq", 0}, {"devices", 0}}));
  (void)store.start("outlet-1", "0123456789abcdef");
  (void)store.putOrder("order-0001", Json::object());
  EXPECT_EQ(health(store), (Json{{"ok", true}, {"app", "pantrova-hub"}, {"outletId", "outlet-1"},
                                 {"ready", true}, {"seq", 1}, {"devices", 0}}));
}

TEST_F(HubStartTest, SameOutletKeepsTheStateAndOnlyMarksItDirty) {
  (void)store.start("outlet-1", "0123456789abcdef");
  put("order-0001", {{"kots", Json::array({{{"id", "kot-1"}}})}, {"lines", Json::array({{{"kotId", "kot-1"}}})}});
  store.noteDevice("10.0.0.5");
  ASSERT_TRUE(store.takeIfDirty().has_value());
  // The first take cleared the mark, so a second take without a change gives nothing.
  ASSERT_FALSE(store.takeIfDirty().has_value());

  EXPECT_EQ(store.start("outlet-1", "0123456789abcdef"), 1u);
  const auto copy = store.takeIfDirty();
  ASSERT_TRUE(copy.has_value());
  // The repeated start hands out a new copy, but seq stays at 2: marking dirty isn't a change that
  // devices would see.
  EXPECT_EQ(copy->seq, 2u);
  EXPECT_EQ(copy->orders.size(), 1u);
  EXPECT_EQ(copy->tickets.size(), 1u);

  (void)store.start("outlet-1", "fedcba9876543210");
  EXPECT_EQ(store.lanKey(), "fedcba9876543210");
  // A new key for the same outlet replaces the old one and leaves the state alone.
  EXPECT_EQ(store.seq(), 2u);
}

// Everything that belongs to outlet-1 must go: orders, tickets, log, devices and numbering. The
// key stays because the second start passes the same one.
TEST_F(HubStartTest, AnotherOutletEmptiesEverything) {
  (void)store.start("outlet-1", "0123456789abcdef");
  put("order-0001", {{"kots", Json::array({{{"id", "kot-1"}}})}, {"lines", Json::array({{{"kotId", "kot-1"}}})}});
  store.noteDevice("10.0.0.5");
  ASSERT_TRUE(store.takeIfDirty().has_value());

  EXPECT_EQ(store.start("outlet-2", "0123456789abcdef"), 0u);
  EXPECT_EQ(snapshot(), (Json{{"outletId", "outlet-2"}, {"seq", 0}, {"orders", Json::array()},
                              {"tickets", Json::array()}}));
  EXPECT_EQ(store.lanKey(), "0123456789abcdef");
  const auto copy = store.takeIfDirty();
  ASSERT_TRUE(copy.has_value());
  EXPECT_TRUE(copy->log.empty());
  // Numbering starts again, and the old order's tickets are gone from the index too.
  EXPECT_EQ(put("order-0001", {{"kots", Json::array({{{"id", "kot-1"}}})}})["kots"][0]["number"], "H-1");
  // The same order id is used as before the switch, so a ticket left over from outlet-1 would show
  // up in this count; only the new one is dropped.
  EXPECT_EQ(okBody(store.reset({{"orderIds", Json::array({"order-0001"})}})), (Json{{"dropped", 1}}));
}

}  // namespace
}  // namespace pantrova::hub::testing
