// KOTs: numbering per outlet, courses, reprints, serving; and two counters
// adding to one order at once.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "orders/order_calls.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

class Kitchen : public SharedCloud {
 protected:
  // Converts to int so that tests can add to the number; the index must be that of a ticket
  // already on the order.
  static int kotNumber(const json& order, std::size_t index) { return order["kots"][index]["kotNumber"].get<int>(); }
};

TEST_F(Kitchen, KotNumbersRunOnAcrossTheOutletsOrders) {
  SignedInTerminal first(cloud());
  SignedInTerminal second(cloud());
  const json a = openTable(first, "table-t1", {cartLine("item-dal-tadka")});
  const json b = openTable(second, "table-t2", {cartLine("item-jeera-rice")});
  const auto more = first.post(orderPath(a) + "/items", {{"items", {cartLine("item-butter-naan", 2)}}, {"fireKot", true}});
  ASSERT_EQ(more.status, 200) << more.text;
  // Numbers are compared with each other and not with a fixed start, since other tests on the
  // shared cloud take numbers too. If the first table gets n, the second gets n+1 and the later
  // addition to the first gets n+2.
  EXPECT_EQ(kotNumber(b, 0), kotNumber(a, 0) + 1);
  EXPECT_EQ(kotNumber(more.body, 1), kotNumber(b, 0) + 1);
  EXPECT_EQ(more.body["items"][1]["kotId"], more.body["kots"][1]["id"]);
  // An order starts at version 1, and adding items with their ticket is a single step.
  EXPECT_EQ(more.body["version"], 2);
}

TEST_F(Kitchen, AHeldCourseWaitsUntilItIsFired) {
  SignedInTerminal cashier(cloud());
  const json starter = cartLine("item-hara-bhara-kebab");
  // Only this line is held; the starter fires as the order opens, which leaves the main course
  // without a ticket.
  const json main = cartLine("item-dal-makhani", 1, {{"courseNumber", 2}, {"hold", true}});
  const json order = openTable(cashier, "table-t3", {starter, main});
  EXPECT_EQ(itemWithId(order, starter["id"])["courseStatus"], "FIRED");
  EXPECT_EQ(itemWithId(order, main["id"])["courseStatus"], "HELD");
  EXPECT_TRUE(itemWithId(order, main["id"])["kotId"].is_null());

  // With no course named, a held line does not count as new, and the starter has already gone, so
  // there is nothing to send. Naming course 2 below is what releases it.
  const auto nothing = cashier.post(orderPath(order) + "/kots", json::object());
  EXPECT_EQ(nothing.errorCode(), "VALIDATION_FAILED");
  EXPECT_EQ(nothing.body["error"]["message"], "Nothing new to send to the kitchen.");

  const auto fired = cashier.post(orderPath(order) + "/kots", {{"courseNumber", 2}});
  ASSERT_EQ(fired.status, 200) << fired.text;
  ASSERT_EQ(fired.body["kots"].size(), 2u);
  EXPECT_EQ(fired.body["kots"][1]["courseNumber"], 2);
  EXPECT_EQ(itemWithId(fired.body, main["id"])["courseStatus"], "FIRED");
  EXPECT_EQ(itemWithId(fired.body, main["id"])["kotId"], fired.body["kots"][1]["id"]);
}

TEST_F(Kitchen, ReprintKeepsTheOrderAndServedClosesTheTickets) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-t4", {cartLine("item-chicken-65")});
  const std::string kotId = order["kots"][0]["id"];
  const auto reprinted = cashier.post(orderPath(order) + "/kots/" + kotId + "/reprint");
  ASSERT_EQ(reprinted.status, 200) << reprinted.text;
  // A reprint is not a change to the order, so a counter holding the old version can still save.
  EXPECT_EQ(reprinted.body["version"], order["version"]);
  EXPECT_EQ(cashier.post(orderPath(order) + "/kots/kot-unknown/reprint").status, 404);

  // One call moves the order, its ticket and its item to SERVED together. The table stays RUNNING,
  // because serving alone does not free it.
  const auto served = cashier.post(orderPath(order) + "/served");
  ASSERT_EQ(served.status, 200) << served.text;
  EXPECT_EQ(served.body["status"], "SERVED");
  EXPECT_EQ(served.body["kots"][0]["status"], "SERVED");
  EXPECT_EQ(served.body["items"][0]["courseStatus"], "SERVED");
  EXPECT_EQ(floorTable(cashier, "table-t4")["status"], "RUNNING");
}

TEST_F(Kitchen, TwoCountersAddingAtOnceBothLand) {
  SignedInTerminal first(cloud());
  SignedInTerminal second(cloud());
  const json order = openTable(first, "table-t5", {cartLine("item-masala-papad")});
  constexpr int kEach = 8;
  std::vector<std::string> ids[2];
  // The ids are made before the threads start, so each line can be looked up by id at the end.
  for (auto& list : ids) {
    for (int i = 0; i < kEach; ++i) list.push_back(freshId("line"));
  }
  // Each thread has its own terminal, ids and status list, and the order is only read, so no lock
  // is needed. Statuses are collected here and checked after the joins. No version is sent, so
  // neither counter can be refused as stale.
  auto addAll = [&](SignedInTerminal& terminal, const std::vector<std::string>& lineIds, std::vector<int>& statuses) {
    for (const auto& id : lineIds) {
      const auto answer = terminal.post(orderPath(order) + "/items",
                                        {{"items", {cartLine("item-masala-chai", 1, {{"id", id}})}}, {"fireKot", true}});
      statuses.push_back(answer.status);
    }
  };
  std::vector<int> statuses[2];
  std::thread a([&] { addAll(first, ids[0], statuses[0]); });
  std::thread b([&] { addAll(second, ids[1], statuses[1]); });
  // Both joins must come before the status lists are read, as the threads are still appending to
  // them until then.
  a.join();
  b.join();
  for (const auto& list : statuses) {
    for (int status : list) EXPECT_EQ(status, 200);
  }
  const auto final = first.get(orderPath(order));
  // One opening line plus two counters with 8 each makes 17 lines, and likewise 17 tickets and
  // version 17. An addition overwritten by the other counter would leave a count short.
  EXPECT_EQ(final.body["items"].size(), 1u + 2 * kEach);
  EXPECT_EQ(final.body["kots"].size(), 1u + 2 * kEach);
  EXPECT_EQ(final.body["version"], 1 + 2 * kEach);
  for (const auto& list : ids) {
    for (const auto& id : list) EXPECT_EQ(itemWithId(final.body, id)["status"], "ACTIVE");
  }
}

}  // namespace
}  // namespace pantrova::cloud::testing
