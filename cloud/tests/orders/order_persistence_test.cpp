// Orders, table states and running numbers survive a restart of the service.
#include <gtest/gtest.h>

#include "orders/order_calls.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// Runs on a service process of its own, opens an order, restarts the service and checks that
// stored data and number sequences carry on.
TEST(OrderPersistence, ARestartKeepsOrdersTablesAndNumbers) {
  CloudProcess cloud;
  json order;
  {
    SignedInTerminal counter(cloud);
    order = openTable(counter, "table-b3", {cartLine("item-lager-pint", 2)});
  }
  // The first terminal is gone by now, so the reads below use a new sign-in.
  cloud.restart();
  SignedInTerminal counter(cloud);
  const auto kept = counter.get("/orders/" + order["id"].get<std::string>());
  ASSERT_EQ(kept.status, 200) << kept.text;
  EXPECT_EQ(kept.body, order);
  EXPECT_EQ(floorTable(counter, "table-b3")["status"], "RUNNING");

  const json next = openTable(counter, "table-b4", {cartLine("item-dark-rum")});
  EXPECT_EQ(next["orderNumber"].get<int>(), order["orderNumber"].get<int>() + 1);
  EXPECT_EQ(next["kots"][0]["kotNumber"].get<int>(), order["kots"][0]["kotNumber"].get<int>() + 1);
}

}  // namespace
}  // namespace pantrova::cloud::testing
