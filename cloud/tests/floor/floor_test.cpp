// The floor plan, marking tables clean, and the live table events.
#include <chrono>

#include <gtest/gtest.h>

#include "orders/order_calls.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Reads the floor plan and drives tables through their states by opening orders, sending kitchen
// tickets and marking tables clean. State is checked both by fetching a table again with
// floorTable and by listening on a second terminal's socket. The tests that change a table use one
// of their own (R1, R2, R3), so that one test's order does not upset another's checks.
class Floor : public SharedCloud {
};

TEST_F(Floor, SnapshotHasTheZonesAndEveryTableWithItsState) {
  SignedInTerminal cashier(cloud());
  const auto floor = cashier.get("/floor");
  ASSERT_EQ(floor.status, 200) << floor.text;
  ASSERT_EQ(floor.body["zones"].size(), 4u);
  EXPECT_EQ(floor.body["zones"][1]["serviceChargePct"], 10);
  ASSERT_EQ(floor.body["tables"].size(), 20u);
  const json& table = floor.body["tables"][0];
  // contains is true for a null value too, so the members must be present even on a free table,
  // where liveOrder is null.
  for (const char* member : {"id", "zoneId", "zoneName", "tableCode", "capacity", "shape", "status", "version",
                             "isActive", "assignedWaiterId", "liveOrder"}) {
    EXPECT_TRUE(table.contains(member)) << member;
  }
  EXPECT_EQ(table["status"], "VACANT");
  EXPECT_EQ(table["zoneName"], "Main Dining");
  EXPECT_TRUE(table["liveOrder"].is_null());
}

TEST_F(Floor, ATableFollowsItsOrderAndCannotBeCleanedUnderIt) {
  SignedInTerminal cashier(cloud());
  const int before = floorTable(cashier, "table-r1")["version"].get<int>();
  // The last argument keeps the order a draft: no ticket is sent, so the table is SEATED and turns
  // RUNNING with the KOT posted further down.
  const json order = openTable(cashier, "table-r1", {cartLine("item-dal-tadka", 2)}, false);
  json table = floorTable(cashier, "table-r1");
  EXPECT_EQ(table["status"], "SEATED");
  EXPECT_GT(table["version"].get<int>(), before);
  EXPECT_EQ(table["liveOrder"]["pax"], 2);
  // Counts order lines, not portions: one line of two gives 1.
  EXPECT_EQ(table["liveOrder"]["itemCount"], 1);
  EXPECT_EQ(table["liveOrder"]["status"], "DRAFT");

  const auto refused = cashier.post("/floor/tables/table-r1/clean");
  EXPECT_EQ(refused.errorCode(), "VALIDATION_FAILED");
  ASSERT_EQ(cashier.post("/orders/" + order["id"].get<std::string>() + "/kots", json::object()).status, 200);
  EXPECT_EQ(floorTable(cashier, "table-r1")["status"], "RUNNING");
}

TEST_F(Floor, MarkingAFreeTableCleanKeepsItFreeAndUnknownTablesAreNotFound) {
  SignedInTerminal cashier(cloud());
  const auto clean = cashier.post("/floor/tables/table-r2/clean");
  ASSERT_EQ(clean.status, 200) << clean.text;
  EXPECT_EQ(clean.body["status"], "VACANT");
  EXPECT_EQ(clean.body["tableCode"], "R2");
  EXPECT_EQ(cashier.post("/floor/tables/table-nowhere/clean").status, 404);
}

TEST_F(Floor, OtherCountersSeeTheTableAndOrderEventsOfAChange) {
  SignedInTerminal cashier(cloud());
  SignedInTerminal watcher(cloud());
  // Hello is read before the order is opened, so the socket is listening when the events go out.
  // The ASSERT after each wait stops the test before a missing frame would be dereferenced.
  WsClient socket(cloud().port(), watcher.accessToken, watcher.outletId);
  ASSERT_TRUE(socket.readType("hello", 10s));
  const json order = openTable(cashier, "table-r3", {cartLine("item-paneer-tikka")});

  const auto kot = socket.readType("kot.created", 10s);
  ASSERT_TRUE(kot);
  EXPECT_EQ((*kot)["payload"]["orderId"], order["id"]);
  const auto updated = socket.readType("order.updated", 10s);
  ASSERT_TRUE(updated);
  EXPECT_EQ((*updated)["payload"]["orderId"], order["id"]);
  const auto table = socket.readType("table.updated", 10s);
  ASSERT_TRUE(table);
  EXPECT_TRUE((*table)["id"].is_string());
  EXPECT_EQ((*table)["payload"]["id"], "table-r3");
  EXPECT_EQ((*table)["payload"]["status"], "RUNNING");
  EXPECT_EQ((*table)["payload"]["liveOrder"]["orderId"], order["id"]);
}

}  // namespace
}  // namespace pantrova::cloud::testing
