// A table whose KOT passes the kitchen's time limit turns FOOD_DELAYED on
// every counter's floor by itself, once, and back when the food is served.
#include <chrono>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "orders/order_calls.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The service's limit cut to one second, the demo outlet's own 20 minutes taken away.
class FoodDelayEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto cleared = cloud_.command({"set-setting", "kotDelayMinutes", "null"});
    ASSERT_EQ(cleared.exitCode, 0) << cleared.output;
  }
  CloudProcess cloud_{std::vector<std::string>{"--kitchen-time-limit", "1"}};
};

// The "table.updated" events of each table, in the order they came.
struct TableEvents {
  std::map<std::string, std::vector<json>> byTable;

  std::vector<std::string> statuses(const std::string& tableId) const {
    std::vector<std::string> seen;
    if (const auto found = byTable.find(tableId); found != byTable.end()) {
      for (const auto& table : found->second) seen.push_back(table.value("status", ""));
    }
    return seen;
  }
  // Reads events until the table's latest one has the status; false when none came in time.
  bool readUntil(WsClient& socket, const std::string& tableId, const std::string& status) {
    while (statuses(tableId).empty() || statuses(tableId).back() != status) {
      const auto event = socket.readType("table.updated", kWaitCeiling);
      if (!event) return false;
      const json& table = (*event)["payload"];
      byTable[table.value("id", "")].push_back(table);
    }
    return true;
  }
};

TEST_F(FoodDelayEvents, EachLateTableIsAnnouncedOnceAndServingItEndsTheDelay) {
  SignedInTerminal cashier(cloud_);
  WsClient socket(cloud_.port(), cashier.accessToken, cashier.outletId);
  ASSERT_TRUE(socket.readType("hello", 10s));
  const json first = openTable(cashier, "table-r1", {cartLine("item-paneer-tikka")});
  const json second = openTable(cashier, "table-r2", {cartLine("item-dal-tadka")});

  TableEvents events;
  ASSERT_TRUE(events.readUntil(socket, "table-r1", "FOOD_DELAYED"));
  ASSERT_TRUE(events.readUntil(socket, "table-r2", "FOOD_DELAYED"));
  // The event carries the table as the floor reads it.
  EXPECT_EQ(events.byTable["table-r2"].back(), floorTable(cashier, "table-r2"));
  EXPECT_EQ(events.byTable["table-r2"].back()["liveOrder"]["orderId"], second["id"]);

  // A second KOT on a table that is late already: its own limit passes
  // before the third table's, which the test waits for.
  const auto more =
      cashier.post(orderPath(first) + "/items", {{"items", {cartLine("item-butter-naan")}}, {"fireKot", true}});
  ASSERT_EQ(more.status, 200) << more.text;
  const json third = openTable(cashier, "table-r3", {cartLine("item-dal-tadka")});
  ASSERT_TRUE(events.readUntil(socket, "table-r3", "FOOD_DELAYED"));

  for (const json* order : {&first, &second, &third}) {
    const auto served = cashier.post(orderPath(*order) + "/served");
    ASSERT_EQ(served.status, 200) << served.text;
  }
  for (const char* table : {"table-r1", "table-r2", "table-r3"}) ASSERT_TRUE(events.readUntil(socket, table, "RUNNING"));
  // One event per crossing; the first table's second one is its new KOT's own.
  const std::vector<std::string> once = {"RUNNING", "FOOD_DELAYED", "RUNNING"};
  const std::vector<std::string> withSecondKot = {"RUNNING", "FOOD_DELAYED", "FOOD_DELAYED", "RUNNING"};
  EXPECT_EQ(events.statuses("table-r1"), withSecondKot);
  EXPECT_EQ(events.statuses("table-r2"), once);
  EXPECT_EQ(events.statuses("table-r3"), once);
  EXPECT_EQ(floorTable(cashier, "table-r1")["status"], "RUNNING");
}

}  // namespace
}  // namespace pantrova::cloud::testing
