// hub_start on a slot of its own per test, over real sockets on a free port.
#include <regex>

#include "pantrova/hub/hub_start.h"
#include "start_fixture.h"

namespace pantrova::hub::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr char kSlotKey[] = "0123456789abcdef";  // 16 bytes
// 24 bytes, so long enough to start with: it differs from the other key in value, not in being
// acceptable.
constexpr char kOtherKey[] = "fedcba9876543210-rotated";

class HubSlotTest : public ::testing::Test {
 protected:
  fs::path dataFolder() const { return temp.path() / "data"; }
  fs::path stateFile() const { return dataFolder() / "hub" / "state.json"; }

  // For starts that should succeed. A refusal is recorded as a failure and the test goes on with
  // an empty answer; tests that expect a refusal call slot.start themselves. Port 0 lets the
  // system pick a free one.
  HubStartAnswer start(const std::string& outletId, const std::string& key, std::uint16_t port = 0) {
    auto outcome = slot.start(dataFolder(), outletId, key, port);
    if (auto* failure = std::get_if<std::string>(&outcome)) ADD_FAILURE() << *failure;
    auto* answer = std::get_if<HubStartAnswer>(&outcome);
    return answer != nullptr ? *answer : HubStartAnswer{};
  }
  std::uint16_t port() { return slot.port().value_or(0); }
  HttpAnswer call(const std::string& key, std::string_view method, std::string_view target,
                  std::string_view body = {}) {
    return signedCall(port(), key, method, target, body);
  }
  json state(const std::string& key = kSlotKey) { return okJson(call(key, "GET", "/hub/state")); }
  // Parses without exceptions: text that is not valid JSON gives a discarded value. A caller that
  // polls has to check is_object() before it reads a field.
  json savedState() { return json::parse(readText(stateFile()), nullptr, false); }

  // Has to stay before slot: members are destroyed in reverse order, so the slot goes while its
  // folder still exists.
  TempDir temp;
  HubSlot slot;
};

TEST(HubStartArguments, NeedAnOutletAndSixteenBytesOfKey) {
  // Five signs make 15 bytes, one too few; six make 18 and pass, although they are only 6
  // characters.
  const std::string rupee = "\xE2\x82\xB9";  // 3 bytes, 1 character
  const struct {
    const char* name;
    std::string outletId;
    std::string lanKey;
    bool starts;
  } cases[] = {
      {"15-byte key", "outlet-1", "0123456789abcde", false},
      {"16-byte key", "outlet-1", "0123456789abcdef", true},
      {"empty outlet", "", "0123456789abcdef", false},
      {"empty key", "outlet-1", "", false},
      {"bytes count, not characters: 5 rupee signs", "outlet-1", rupee + rupee + rupee + rupee + rupee, false},
      {"bytes count, not characters: 6 rupee signs", "outlet-1", rupee + rupee + rupee + rupee + rupee + rupee, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir temp;
    HubSlot slot;
    const auto outcome = slot.start(temp.path() / "data", c.outletId, c.lanKey, 0);
    if (c.starts) {
      // The message is evaluated only when the check fails. On a successful start std::get would
      // throw, as the outcome then holds no string.
      EXPECT_TRUE(std::holds_alternative<HubStartAnswer>(outcome)) << std::get<std::string>(outcome);
      EXPECT_TRUE(slot.port().has_value());
    } else {
      ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
      EXPECT_EQ(std::get<std::string>(outcome), "The outlet key is missing");
      EXPECT_FALSE(slot.port().has_value());
      EXPECT_FALSE(fs::exists(temp.path() / "data")) << "a refused start touched the disk";
    }
  }
}

TEST_F(HubSlotTest, FirstStartMakesTheFoldersServesAndSavesWithinAnInterval) {
  const HubStartAnswer answer = start("outlet-1", kSlotKey);
  ASSERT_NE(port(), 0);
  EXPECT_TRUE(fs::is_directory(dataFolder() / "hub"));
  EXPECT_EQ(answer.devices, 0u);
  const std::regex url("http://[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+:" + std::to_string(port()));
  // A machine without a LAN address may give an empty list, and then there is nothing to check
  // here. Each URL that is given must carry the port really bound and must not be a loopback one,
  // which other devices could not reach.
  for (const std::string& lanUrl : answer.lanUrls) {
    EXPECT_TRUE(std::regex_match(lanUrl, url)) << lanUrl;
    EXPECT_EQ(lanUrl.rfind("http://127.", 0), std::string::npos) << lanUrl;
  }

  const json health = okJson(exchange(port(), plainRequest("GET", "/hub/health")));
  EXPECT_EQ(health["outletId"], "outlet-1");
  EXPECT_EQ(health["ready"], true);
  // The start marked the state dirty: the saver writes it without any order.
  ASSERT_TRUE(eventually([&] { return fs::exists(stateFile()); }, std::chrono::seconds(2)));
  EXPECT_EQ(savedState()["outletId"], "outlet-1");
}

TEST_F(HubSlotTest, FirstStartLoadsTheStateFile) {
  {
    // Stands for an earlier run: its state goes to disk through writeStateFile, without a saver,
    // before the slot starts for the first time.
    HubStore earlier;
    (void)earlier.start("outlet-1", kSlotKey);
    ASSERT_TRUE(earlier.putOrder("order-0001", json::parse(orderWithKot("kot-0001"))).ok());
    fs::create_directories(dataFolder() / "hub");
    ASSERT_TRUE(writeStateFile(dataFolder() / "hub", earlier.copy()));
  }
  (void)start("outlet-1", kSlotKey);
  const json loaded = state();
  EXPECT_EQ(loaded["seq"], 2);  // the order and its ticket
  ASSERT_EQ(loaded["orders"].size(), 1u);
  EXPECT_EQ(loaded["orders"][0]["id"], "order-0001");
  ASSERT_EQ(loaded["tickets"].size(), 1u);
  // The number was given out by the earlier store, so it has come back from the file.
  EXPECT_EQ(loaded["tickets"][0]["kotNumber"], "H-1");
}

TEST_F(HubSlotTest, BusyPortFailsWithTheSystemsReasonAndALaterStartTriesAgain) {
  PortBlocker blocker;
  const auto refused = slot.start(dataFolder(), "outlet-1", kSlotKey, blocker.port());
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused),
            "Port " + std::to_string(blocker.port()) + " is not free: Address already in use");
  EXPECT_FALSE(slot.port().has_value());

  // The retry asks for the same port, so port() must go on giving the number after the release.
  blocker.release();
  (void)start("outlet-1", kSlotKey, blocker.port());
  EXPECT_EQ(slot.port(), blocker.port());
  EXPECT_EQ(okJson(exchange(blocker.port(), plainRequest("GET", "/hub/health")))["ready"], true);
}

TEST_F(HubSlotTest, UnmakeableHubFolderFails) {
  // A plain file in the way stops the folder from being made even for root, which mode bits would
  // not.
  writeText(temp.path() / "data", "a file where the data folder should be");
  const auto refused = slot.start(dataFolder(), "outlet-1", kSlotKey, 0);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  // Compares the start of the message only, as the rest is the reason for the failure.
  EXPECT_EQ(std::get<std::string>(refused).rfind("The hub folder could not be made: ", 0), 0u)
      << std::get<std::string>(refused);
  EXPECT_FALSE(slot.port().has_value());
}

TEST_F(HubSlotTest, SameOutletKeepsTheOrdersAndAnotherOneEmptiesTheHub) {
  (void)start("outlet-1", kSlotKey);
  const std::uint16_t firstPort = port();
  okJson(call(kSlotKey, "PUT", "/hub/orders/order-0001", orderWithKot("kot-0001")));

  // The port matters at the first start only.
  (void)start("outlet-1", kSlotKey, freePort());
  // The second start named another free port, yet the listener of the first one stays.
  EXPECT_EQ(port(), firstPort);
  const json kept = state();
  EXPECT_EQ(kept["seq"], 2);
  EXPECT_EQ(kept["orders"].size(), 1u);

  (void)start("outlet-2", kSlotKey);
  // The seq is back at 0, which puts the after=2 asked for below ahead of the hub.
  EXPECT_EQ(state(), (json{{"outletId", "outlet-2"}, {"seq", 0}, {"orders", json::array()}, {"tickets", json::array()}}));
  // A device still following outlet-1's feed is told to load everything again.
  EXPECT_EQ(okJson(call(kSlotKey, "GET", "/hub/changes?after=2&wait=0"))["reload"], true);
  // KOT numbers start over too.
  const json order = okJson(call(kSlotKey, "PUT", "/hub/orders/order-0002", orderWithKot("kot-0002")));
  EXPECT_EQ(order["kots"][0]["number"], "H-1");
  // The saver may first write the emptied hub with seq 0 and only then the new order, so this
  // waits for a file that has both the new outlet and a change.
  ASSERT_TRUE(eventually([&] {
    const json saved = savedState();
    return saved.is_object() && saved["outletId"] == "outlet-2" && saved["seq"] >= 1;
  }));
}

TEST_F(HubSlotTest, NewKeyTakesEffectForTheNextRequest) {
  (void)start("outlet-1", kSlotKey);
  // Shows that the key was good before the switch, so the 401 below comes from the new key alone.
  EXPECT_EQ(call(kSlotKey, "GET", "/hub/state").status, 200);

  (void)start("outlet-1", kOtherKey);
  const HttpAnswer old = call(kSlotKey, "GET", "/hub/state");
  EXPECT_EQ(old.status, 401);
  EXPECT_EQ(old.errorMessage(), "Not a device of this outlet");
  EXPECT_EQ(call(kOtherKey, "GET", "/hub/state").status, 200);
}

TEST_F(HubSlotTest, CountsDevicesButNotTheCounterItself) {
  // Must come before the start: it may move this thread into a network namespace of its own, and a
  // listener opened earlier would stay behind in the old one.
  const LanAddress lan = lanAddressForTest();
  if (!lan.address) GTEST_SKIP() << lan.whyNone;
  const std::string* lanAddress = &*lan.address;
  (void)start("outlet-1", kSlotKey);
  EXPECT_EQ(call(kSlotKey, "GET", "/hub/state").status, 200);  // loopback: the counter's own window
  const std::string request = signedRequest("GET", "/hub/state", {}, signedNowWith(kSlotKey));
  // The LAN address is both the target and the source, so the hub sees a caller from outside
  // loopback.
  EXPECT_EQ(exchange(port(), request, *lanAddress, *lanAddress).status, 200);
  EXPECT_EQ(exchange(port(), signedRequest("GET", "/hub/state", {}, signedNowWith("not-the-key-at-all")),
                     *lanAddress, *lanAddress)
                .status,
            401);  // only verified requests count

  // Starting again for the same outlet keeps the count. Of the two requests answered with 200,
  // only the one from the LAN address is in it.
  EXPECT_EQ(start("outlet-1", kSlotKey).devices, 1u);
  EXPECT_EQ(start("outlet-2", kSlotKey).devices, 0u) << "another outlet starts with no devices";
}

}  // namespace
}  // namespace pantrova::hub::testing
