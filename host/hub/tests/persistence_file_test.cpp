/*
 * Checks the state file from both sides: what a save writes, and what a load makes of good,
 * damaged and hand-written files. The round-trip tests fill a store through its normal calls,
 * write it to a temporary folder and open a second store on the same folder and clock. The others
 * write state.json by hand and look at the loaded store, and at whether the file was left in place
 * or moved to state.json.bad.
 */
#include <filesystem>
#include <string>

#include "pantrova/hub/hub_persistence.h"
#include "store_fixture.h"

namespace pantrova::hub::testing {
namespace {

namespace fs = std::filesystem;

class StateFileTest : public StoreTest {
 protected:
  // Makes six changes: order-0001 (1) with its grill and main tickets (2, 3), order-0002 (4),
  // which has no lines and so no ticket, the READY status (5) and the drop (6). The tests below
  // rely on these numbers.
  void fillStore() {
    (void)store.start("outlet-1", "0123456789abcdef");
    put("order-0001", {{"tableCode", "5"},
                       {"kots", Json::array({{{"id", "kot-1"}}})},
                       {"lines", Json::array({{{"id", "l1"}, {"kotId", "kot-1"}, {"stationId", "grill"}},
                                              {{"id", "l2"}, {"kotId", "kot-1"}, {"name", "दाल मखनी"}}})}});
    put("order-0002", {{"kots", Json::array({{{"id", "kot-2"}}})}});
    ASSERT_TRUE(store.setTicketStatus("kot-1_grill", {{"status", "READY"}}).ok());
    ASSERT_TRUE(store.reset({{"orderIds", Json::array({"order-0002"})}}).ok());
  }
  void save() { ASSERT_TRUE(writeStateFile(folder.path(), serialiseHubState(store.copy()))); }

  TempFolder folder;
};

TEST_F(StateFileTest, SavedStateLoadsBackAsItWas) {
  fillStore();
  save();
  EXPECT_FALSE(fs::exists(folder / "state.tmp"));

  // A second store on the same clock, so that any difference in the answers comes from the file.
  HubStore loaded(loadHubState(folder.path()), clock);
  EXPECT_EQ(okBody(loaded.snapshot()), snapshot());
  EXPECT_EQ(okBody(loaded.changePage("0", "0")), page("0"));
  EXPECT_EQ(loaded.lanKey(), "");  // the key is not written; hub_start brings it
  // Loading does not count as a change, so there is nothing to save yet.
  EXPECT_FALSE(loaded.takeIfDirty().has_value());

  // Numbers, versions and the ticket index go on from the file.
  const Json next = okBody(loaded.putOrder("order-0001", {{"version", 1}, {"tableCode", "6"},
                                                          {"kots", Json::array({{{"id", "kot-1"}}, {{"id", "kot-3"}}})}}));
  // The file holds version 1, which the request names, so the order moves on to 2.
  EXPECT_EQ(next["version"], 2);
  EXPECT_EQ(next["kots"][0]["number"], "H-1");
  // H-2 went to the dropped order-0002; the counter was saved as 2, so the number is not given out
  // again.
  EXPECT_EQ(next["kots"][1]["number"], "H-3");
  // The order, then both open tickets of kot-1 moving to table 6.
  const Json feed = okBody(loaded.changePage("6", "0"));
  // The body has no lines, but that cancels nothing: both tickets keep their items and change just
  // their table code.
  ASSERT_EQ(feed["changes"].size(), 3u);
  EXPECT_EQ(feed["changes"][2]["data"]["tableCode"], "6");
}

TEST_F(StateFileTest, FileHoldsExactlyTheListedMembers) {
  fillStore();
  save();
  const Json file = Json::parse(readFile(folder / "state.json"));
  std::vector<std::string> members;
  for (const auto& [name, value] : file.items()) members.push_back(name);
  // An exact list, so any added member fails here; the LAN key is not among them.
  EXPECT_EQ(members, (std::vector<std::string>{"kotNo", "log", "orders", "outletId", "seq", "tickets"}));
  EXPECT_EQ(file["outletId"], "outlet-1");
  EXPECT_EQ(file["seq"], 6);
  // Two KOTs were numbered, and dropping an order does not turn the counter back.
  EXPECT_EQ(file["kotNo"], 2);
  // The file keys orders by id, while the snapshot lists them in an array.
  EXPECT_EQ(file["orders"]["order-0001"], snapshot()["orders"][0]);
  EXPECT_EQ(file["tickets"].size(), 2u);
  EXPECT_EQ(file["tickets"]["kot-1_grill"]["status"], "READY");
  ASSERT_EQ(file["log"].size(), 6u);
  EXPECT_EQ(file["log"][5], (Json{{"seq", 6}, {"at", kTestNow}, {"kind", "drop"}, {"data", {{"orderId", "order-0002"}}}}));
}

TEST_F(StateFileTest, LoadsWhatTheFileHolds) {
  // Text that does not parse as one JSON value is set aside. Text that parses but has the wrong
  // shape stays in place, and each unusable member falls back on its own: with seq 4.5 the seq
  // loads as 0, yet the order beside it is kept.
  const struct {
    const char* name;
    const char* content;  // nullptr: no file
    bool setAside;
    const char* outletId;
    std::uint64_t seq;
    std::size_t orders;
  } cases[] = {
      {"no file", nullptr, false, "", 0, 0},
      {"torn file", R"({"outletId":"outlet-1","seq":4,"ord)", true, "", 0, 0},
      {"empty file", "", true, "", 0, 0},
      {"two values", "{} {}", true, "", 0, 0},
      {"an array", "[1,2]", false, "", 0, 0},
      {"a number", "5", false, "", 0, 0},
      {"null", "null", false, "", 0, 0},
      {"members of the wrong type", R"({"outletId":5,"seq":"4","kotNo":-1,"orders":[],"tickets":3,"log":{}})",
       false, "", 0, 0},
      {"fractional seq", R"({"outletId":"o","seq":4.5,"orders":{"order-0001":{"id":"order-0001"}}})", false, "o", 0,
       1},
      {"unknown members ignored", R"({"outletId":"o","seq":9,"extra":[1]})", false, "o", 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder / "state.json");
    // The cases share one folder. An older .bad file shows which happened: a damaged state.json
    // replaces it, a readable one leaves it alone.
    writeFile(folder / "state.json.bad", "older damage");
    if (c.content != nullptr) writeFile(folder / "state.json", c.content);

    HubStore loaded(loadHubState(folder.path()), clock);
    const HubStateCopy state = loaded.copy();
    EXPECT_EQ(state.outletId, c.outletId);
    EXPECT_EQ(state.seq, c.seq);
    EXPECT_EQ(state.orders.size(), c.orders);
    if (c.setAside) {
      EXPECT_FALSE(fs::exists(folder / "state.json"));
      EXPECT_EQ(readFile(folder / "state.json.bad"), c.content);
    } else {
      EXPECT_EQ(readFile(folder / "state.json.bad"), "older damage");
      if (c.content != nullptr) {
        EXPECT_EQ(readFile(folder / "state.json"), c.content);
      }
    }
  }
}

TEST_F(StateFileTest, KeepsLoadedRecordsAsTheyStand) {
  writeFile(folder / "state.json", R"({"outletId":"o","seq":3,"kotNo":7,"lanKey":"from-the-file-key",
    "orders":{"order-0001":{"id":"order-0001","version":"two","status":"OPEN","tableId":"T1","custom":1},
              "order-0002":{"id":"order-0002","version":2,"kots":[{"id":"kot-1","number":"K-1"}]}},
    "tickets":{"kot-1_main":{"id":"kot-1_main","orderId":"order-0002","status":"NEW","items":[{"lineId":"l1"}]}},
    "log":[{"seq":2,"at":"x","kind":"order","data":{"id":"order-0001"},"note":"kept"},{"seq":3}]})");
  HubStore loaded(loadHubState(folder.path()), clock);
  // A key found in the file is still read, although a save does not write one.
  EXPECT_EQ(loaded.lanKey(), "from-the-file-key");
  const Json feed = okBody(loaded.changePage("1", "0"));
  EXPECT_EQ(feed["reload"], false);
  // Log entries are served as loaded: the extra "note" survives, and so does an entry holding
  // nothing but its seq.
  EXPECT_EQ(feed["changes"][0]["note"], "kept");
  EXPECT_EQ(feed["changes"][1], (Json{{"seq", 3}}));
  EXPECT_EQ(okBody(loaded.snapshot())["orders"][0]["custom"], 1);

  // The loaded open order still holds its table.
  const HubReply conflict = loaded.putOrder("order-0003", {{"tableId", "T1"}});
  ASSERT_FALSE(conflict.ok());
  // The refusal carries the stored order, with its unknown member intact.
  EXPECT_EQ((*conflict.error().current)["custom"], 1);
  // A stored version that is no integer matches only an absent one, and restarts at 1.
  EXPECT_EQ(okBody(loaded.putOrder("order-0001", Json::object()))["version"], 1);
  // Stored KOT numbers and tickets are followed.
  Json cancelled = {{"id", "l1"}, {"kotId", "kot-1"}, {"cancelled", true}};
  // kot-1 is already stored with number K-1, so it keeps that number and no new ticket is cut for
  // it. The cancelled l1 was the one item of the loaded ticket, which therefore ends empty and
  // SERVED.
  const Json order = okBody(loaded.putOrder(
      "order-0002", {{"version", 2}, {"kots", Json::array({{{"id", "kot-1"}}})}, {"lines", Json::array({cancelled})}}));
  EXPECT_EQ(order["kots"][0]["number"], "K-1");
  const Json ticket = okBody(loaded.snapshot())["tickets"][0];
  EXPECT_EQ(ticket["status"], "SERVED");
  EXPECT_EQ(ticket["items"], Json::array());
}

}  // namespace
}  // namespace pantrova::hub::testing
