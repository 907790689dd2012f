// Moving orders between tables: transfer, merge, move items.

#include <gtest/gtest.h>

#include "orders/order_calls.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// Adds nothing to the shared cloud; its own name gives these tests a suite of their own, in which
// each test uses different tables.
class Moving : public SharedCloud {
};

TEST_F(Moving, TransferMovesTheWholeOrderToAFreeTable) {
  SignedInTerminal captain(cloud(), kCaptainPin);
  const json order = openTable(captain, "table-t1", {cartLine("item-dal-tadka")});
  // Occupies the second table so that the first transfer has something to collide with.
  const json busy = openTable(captain, "table-t2", {cartLine("item-jeera-rice")});

  const auto refused = captain.post(orderPath(order) + "/transfer", {{"toTableId", "table-t2"}});
  EXPECT_EQ(refused.errorCode(), "CONFLICT");
  // The refusal names the order in the way, not the one being moved.
  EXPECT_EQ(refused.body["error"]["details"]["orderId"], busy["id"]);

  const auto moved = captain.post(orderPath(order) + "/transfer", {{"toTableId", "table-t3"}});
  ASSERT_EQ(moved.status, 200) << moved.text;
  EXPECT_EQ(moved.body["tableId"], "table-t3");
  EXPECT_EQ(moved.body["tableCode"], "T3");
  EXPECT_EQ(floorTable(captain, "table-t1")["status"], "VACANT");
  const json target = floorTable(captain, "table-t3");
  EXPECT_EQ(target["status"], "RUNNING");
  // The same order id turns up on the new table, so the order was moved and not copied.
  EXPECT_EQ(target["liveOrder"]["orderId"], order["id"]);
}

TEST_F(Moving, MergeBringsTheItemsOverAndFreesTheOtherTables) {
  SignedInTerminal cashier(cloud());
  const json target = openTable(cashier, "table-t4", {cartLine("item-dal-tadka")});
  const json source = openTable(cashier, "table-t5", {cartLine("item-jeera-rice"), cartLine("item-butter-naan", 2)});
  const auto merged = cashier.post(orderPath(target) + "/merge", {{"sourceOrderIds", {source["id"]}}});
  ASSERT_EQ(merged.status, 200) << merged.text;
  // Lines are counted, not quantities: one on the target plus two on the source gives 3, although
  // one of them is for two pieces. The tickets come over as well, one from each order, and the
  // guests add up, 2 and 2 making 4.
  EXPECT_EQ(merged.body["items"].size(), 3u);
  EXPECT_EQ(merged.body["kots"].size(), 2u);
  EXPECT_EQ(merged.body["pax"], 4);
  EXPECT_GT(merged.body["grandTotal"].get<double>(), target["grandTotal"].get<double>());
  // The source order stays readable after the merge, cancelled and pointing to the order that took
  // its items.
  const auto gone = cashier.get(orderPath(source));
  EXPECT_EQ(gone.body["status"], "CANCELLED");
  EXPECT_EQ(gone.body["mergedIntoOrderId"], target["id"]);
  EXPECT_EQ(floorTable(cashier, "table-t5")["status"], "VACANT");
  // An order cannot be merged into itself.
  EXPECT_EQ(cashier.post(orderPath(target) + "/merge", {{"sourceOrderIds", {target["id"]}}}).errorCode(),
            "VALIDATION_FAILED");
}

TEST_F(Moving, MovedItemsOpenAnOrderOnAFreeTableOrJoinARunningOne) {
  SignedInTerminal cashier(cloud());
  // These two lines are kept in variables because their ids are needed for the moves; the third
  // stays behind, so the source order does not run empty.
  const json kebab = cartLine("item-seekh-kebab");
  const json naan = cartLine("item-garlic-naan", 2);
  const json source = openTable(cashier, "table-t6", {kebab, naan, cartLine("item-dal-tadka")});

  const auto toFree = cashier.post(orderPath(source) + "/move-items", {{"itemIds", {kebab["id"]}}, {"toTableId", "table-t7"}});
  ASSERT_EQ(toFree.status, 200) << toFree.text;
  // The answer is the source order, now with 2 of its 3 lines. The new order has to be found
  // through the table it was opened on.
  EXPECT_EQ(toFree.body["id"], source["id"]);
  EXPECT_EQ(toFree.body["items"].size(), 2u);
  const json table = floorTable(cashier, "table-t7");
  EXPECT_EQ(table["status"], "RUNNING");
  const auto created = cashier.get("/orders/" + table["liveOrder"]["orderId"].get<std::string>());
  ASSERT_EQ(created.body["items"].size(), 1u);
  EXPECT_EQ(created.body["items"][0]["id"], kebab["id"]);
  EXPECT_EQ(created.body["kots"][0]["id"], created.body["items"][0]["kotId"]);  // its KOT came along

  // The table is running since the first move, so this time the line joins the order there instead
  // of opening another.
  const auto toRunning = cashier.post(orderPath(source) + "/move-items", {{"itemIds", {naan["id"]}}, {"toTableId", "table-t7"}});
  ASSERT_EQ(toRunning.status, 200) << toRunning.text;
  // Read again, because the copy fetched earlier predates this move and serves only for its id.
  // The counts are now 2 lines there and 1 left on the source.
  EXPECT_EQ(cashier.get(orderPath(created.body)).body["items"].size(), 2u);
  EXPECT_EQ(toRunning.body["items"].size(), 1u);

  // An id that is not on the order is reported as not found, even though the target table is a
  // valid one.
  const auto unknown = cashier.post(orderPath(source) + "/move-items", {{"itemIds", {"line-missing1"}}, {"toTableId", "table-t7"}});
  EXPECT_EQ(unknown.status, 404);
}

}  // namespace
}  // namespace pantrova::cloud::testing
