// Opening orders: POST /orders, GET /orders/{id}, GET /orders/running.

#include <gtest/gtest.h>

#include "orders/order_calls.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// Drives order opening over HTTP and checks both the answer and what is left behind: the stored
// order, the table's state on the floor, and the list of running orders. The tests share one
// service, so each dine-in test takes a table of its own and checks look for their own order
// rather than an empty system. Refusals are followed by a second read where it matters, to show
// that the refused call changed nothing. Bodies posted directly for counter orders get their id
// from freshId.
class OrderOpening : public SharedCloud {
};

TEST_F(OrderOpening, TableOrderWithKotHasEverythingTheCounterReads) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-t1",
                               {cartLine("item-paneer-tikka", 2, {{"modifierIds", {"mod-allergies-nut-allergy"}}}),
                                cartLine("item-lager-pint", 1)});
  EXPECT_EQ(order["version"], 1);
  EXPECT_EQ(order["status"], "KOT_FIRED");
  EXPECT_EQ(order["tableCode"], "T1");
  EXPECT_TRUE(order["orderNumber"].is_number_integer());
  // ASSERT, because the lines below index both items.
  ASSERT_EQ(order["items"].size(), 2u);
  const json& paneer = order["items"][0];
  EXPECT_EQ(paneer["itemNameSnapshot"], "Paneer Tikka");
  EXPECT_EQ(paneer["unitPrice"], 320);
  // Two portions at 320 make 640, so the nut-allergy modifier adds nothing to the price. It only
  // raises the allergy flag checked next.
  EXPECT_EQ(paneer["lineTotal"], 640);
  EXPECT_EQ(paneer["hasAllergyFlag"], true);
  EXPECT_EQ(paneer["courseStatus"], "FIRED");
  EXPECT_EQ(order["items"][1]["isLiquor"], true);
  ASSERT_EQ(order["kots"].size(), 1u);
  // The item must point to the order's single KOT by id.
  EXPECT_EQ(paneer["kotId"], order["kots"][0]["id"]);
  EXPECT_TRUE(order["kots"][0]["kotNumber"].is_number_integer());
  // Amounts come from the engine: liquor VAT on the pint, GST on the food.
  EXPECT_GT(order["totals"]["taxBreakdown"]["vat"].get<double>(), 0);
  EXPECT_GT(order["totals"]["taxBreakdown"]["cgst"].get<double>(), 0);
  EXPECT_EQ(order["grandTotal"], order["totals"]["grandTotal"]);
  EXPECT_TRUE(order["offers"]["applied"].is_array());

  // The floor is read after the order is opened, and its table entry must carry the same order id
  // and amount as the order itself.
  const json table = floorTable(cashier, "table-t1");
  EXPECT_EQ(table["status"], "RUNNING");
  EXPECT_EQ(table["liveOrder"]["orderId"], order["id"]);
  EXPECT_EQ(table["liveOrder"]["grandTotal"], order["grandTotal"]);

  const auto again = cashier.get("/orders/" + order["id"].get<std::string>());
  EXPECT_EQ(again.status, 200);
  // Compares the whole body, so reading an order back must give exactly what opening it returned,
  // version and totals included.
  EXPECT_EQ(again.body, order);
}

TEST_F(OrderOpening, OrderWithoutKotSeatsTheTable) {
  SignedInTerminal cashier(cloud());
  // The last argument turns the KOT off. The order then stays a draft and its table is SEATED, not
  // RUNNING as in the test above.
  const json order = openTable(cashier, "table-t2", {cartLine("item-dal-tadka")}, false);
  EXPECT_EQ(order["status"], "DRAFT");
  EXPECT_EQ(order["items"][0]["courseStatus"], "PENDING");
  EXPECT_TRUE(order["kots"].empty());
  EXPECT_EQ(floorTable(cashier, "table-t2")["status"], "SEATED");
}

TEST_F(OrderOpening, SecondOrderOnATableIsAConflictNamingTheFirst) {
  SignedInTerminal first(cloud());
  SignedInTerminal second(cloud());
  const json order = openTable(first, "table-t3", {cartLine("item-dal-tadka")});
  // A cart that would need a manager (no-charge, and the cashier may not)
  // hears of the other order first: nobody is asked to approve it in vain.
  const json plain = cartLine("item-jeera-rice");
  const json noCharge = cartLine("item-jeera-rice", 1, {{"isNc", true}, {"ncReason", "Owner guest"}});
  for (const json& line : {plain, noCharge}) {
    SCOPED_TRACE(line.dump());
    const auto refused = second.post("/orders", dineInBody("table-t3", {line}));
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.errorCode(), "CONFLICT");
    EXPECT_EQ(refused.body["error"]["details"]["orderId"], order["id"]);
  }
  const auto kept = first.get("/orders/" + order["id"].get<std::string>());
  EXPECT_EQ(kept.body["items"].size(), 1u);
}

TEST_F(OrderOpening, TheSameOrderSentTwiceIsStoredOnce) {
  SignedInTerminal cashier(cloud());
  // Built once and posted twice, so both calls send exactly the same content.
  const json body = dineInBody("table-t4", {cartLine("item-dal-tadka")});
  const auto first = cashier.post("/orders", body);
  const auto retry = cashier.post("/orders", body);
  EXPECT_EQ(first.status, 201);
  // A repeat is answered with 200 instead of 201, and not with the 409 that a different order gets
  // on an occupied table.
  EXPECT_EQ(retry.status, 200);
  EXPECT_EQ(retry.body, first.body);
  // The repeat must not send the dish to the kitchen again.
  EXPECT_EQ(retry.body["kots"].size(), 1u);
}

TEST_F(OrderOpening, PricesAreTheMenuOnesWhateverTheCounterSends) {
  SignedInTerminal cashier(cloud());
  // Three ways to a price: the first dish ignores both amounts sent and stays at 220, the
  // open-price dish takes the 350 typed at the counter, and the third takes the 180 of its half
  // variant.
  const json order = openTable(cashier, "table-t5",
                               {cartLine("item-dal-tadka", 1, {{"openPrice", 1}, {"unitPrice", 1}}),
                                cartLine("item-chefs-special", 1, {{"openPrice", 350}}),
                                cartLine("item-chilli-paneer", 1, {{"variantId", "var-chilli-paneer-half"}})});
  EXPECT_EQ(order["items"][0]["unitPrice"], 220);
  EXPECT_EQ(order["items"][1]["unitPrice"], 350);
  EXPECT_EQ(order["items"][2]["unitPrice"], 180);
  EXPECT_EQ(order["items"][2]["variantNameSnapshot"], "Half");
}

TEST_F(OrderOpening, CounterOrdersGetRisingTokensAndOrderNumbers) {
  SignedInTerminal cashier(cloud());
  const json takeaway = {{"orderType", "TAKEAWAY"}, {"items", {cartLine("item-masala-chai")}}, {"fireKot", true}};
  json first = takeaway, second = takeaway;
  // The bodies are otherwise identical, so the separate ids are what make them two orders instead
  // of one order sent twice.
  first["id"] = freshId("order");
  second["id"] = freshId("order");
  const auto a = cashier.post("/orders", first);
  const auto b = cashier.post("/orders", second);
  ASSERT_EQ(a.status, 201) << a.text;
  ASSERT_EQ(b.status, 201) << b.text;
  // A step of exactly 1 holds only while no other order is opened on the shared service between
  // the two posts.
  EXPECT_EQ(b.body["tokenNumber"].get<int>(), a.body["tokenNumber"].get<int>() + 1);
  EXPECT_EQ(b.body["orderNumber"].get<int>(), a.body["orderNumber"].get<int>() + 1);
  EXPECT_TRUE(a.body["tableId"].is_null());
}

TEST_F(OrderOpening, RefusedOrdersSayWhyInTheStaffsWords) {
  // `message` is searched for as a part of the answer, so "Type the price for" matches whatever
  // follows it.
  struct Case {
    const char* name;
    json body;
    const char* message;
  };
  const Case cases[] = {
      {"dine-in without a table", {{"orderType", "DINE_IN"}, {"items", {cartLine("item-dal-tadka")}}},
       "Choose a table for this dine-in order."},
      {"room service without a room", {{"orderType", "ROOM_SERVICE"}, {"items", {cartLine("item-dal-tadka")}}},
       "Choose the room for this order."},
      {"delivery without a phone", {{"orderType", "DIRECT_DELIVERY"}, {"items", {cartLine("item-dal-tadka")}}},
       "Add the customer’s phone number for delivery."},
      {"dish not on the menu", {{"orderType", "TAKEAWAY"}, {"items", {cartLine("item-unknown")}}},
       "A dish in the cart is no longer on the menu."},
      {"quantity 0", {{"orderType", "TAKEAWAY"}, {"items", {cartLine("item-dal-tadka", 0)}}},
       "Quantity must be more than 0 and at most 999."},
      {"open price missing", {{"orderType", "TAKEAWAY"}, {"items", {cartLine("item-chefs-special")}}},
       "Type the price for"},
      {"no-charge without a reason", {{"orderType", "TAKEAWAY"}, {"items", {cartLine("item-dal-tadka", 1, {{"isNc", true}})}}},
       "Give a reason for the no-charge items."},
      {"unknown table", {{"orderType", "DINE_IN"}, {"tableId", "table-x9"}, {"items", {cartLine("item-dal-tadka")}}},
       "This table no longer exists."},
  };
  SignedInTerminal cashier(cloud());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json body = c.body;
    // A fresh id for each case lets the last check ask for that very order. It must answer 404,
    // which shows that the refused order was not stored.
    body["id"] = freshId("order");
    const auto answer = cashier.post("/orders", body);
    EXPECT_GE(answer.status, 400);
    EXPECT_NE(answer.body["error"]["message"].get<std::string>().find(c.message), std::string::npos) << answer.text;
    EXPECT_EQ(cashier.get("/orders/" + body["id"].get<std::string>()).status, 404);
  }
}

// The dish dialog's group rules hold for every cart that reaches the service:
// the biryani's side is a mandatory single choice, a spice level is one at
// most, and the allergy notes are any number.
TEST_F(OrderOpening, ADishsOptionsFollowTheRulesOfItsGroups) {
  const json half = {{"variantId", "var-chicken-biryani-half"}};
  const auto biryani = [&](json modifierIds) {
    json extra = half;
    extra["modifierIds"] = std::move(modifierIds);
    return cartLine("item-chicken-biryani", 1, extra);
  };
  struct Case {
    const char* name;
    json line;
    const char* message;
  };
  const Case refused[] = {
      {"no side", biryani(json::array()), "Choose 1 option of Served with for Chicken Dum Biryani."},
      {"two sides", biryani({"mod-biryani-side-boondi-raita", "mod-biryani-side-mirchi-salan"}),
       "Choose at most 1 option of Served with for Chicken Dum Biryani."},
      {"two spice levels",
       cartLine("item-dal-tadka", 1, {{"modifierIds", {"mod-spice-mild", "mod-spice-spicy"}}}),
       "Choose at most 1 option of Spice level for Dal Tadka."},
      {"one option twice", cartLine("item-dal-tadka", 1, {{"modifierIds", {"mod-spice-mild", "mod-spice-mild"}}}),
       "An option was chosen twice for Dal Tadka."},
      {"another dish's option", cartLine("item-dal-tadka", 1, {{"modifierIds", {"mod-biryani-side-boondi-raita"}}}),
       "An option chosen for Dal Tadka is not available any more."},
  };
  SignedInTerminal cashier(cloud());
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const auto answer = cashier.post("/orders", {{"id", freshId("order")}, {"orderType", "TAKEAWAY"}, {"items", {c.line}}});
    EXPECT_EQ(answer.errorCode(), "VALIDATION_FAILED");
    EXPECT_EQ(answer.body["error"]["message"], c.message);
  }

  const json chosen =
      biryani({"mod-biryani-side-burani-raita", "mod-allergies-nut-allergy", "mod-allergies-gluten-allergy"});
  const auto taken = cashier.post("/orders", {{"id", freshId("order")}, {"orderType", "TAKEAWAY"}, {"items", {chosen}}});
  ASSERT_EQ(taken.status, 201) << taken.text;
  const json& item = taken.body["items"][0];
  EXPECT_EQ(item["variantNameSnapshot"], "Half");
  EXPECT_EQ(item["unitPrice"], 240);  // the takeaway price of a half
  EXPECT_EQ(item["modifiersTotal"], 30);
  EXPECT_EQ(item["lineTotal"], 270);
  EXPECT_EQ(item["hasAllergyFlag"], true);
  EXPECT_EQ(item["modifiers"].size(), 3u);
}

TEST_F(OrderOpening, NoChargeLinesNeedAManagerForACaptain) {
  SignedInTerminal captain(cloud(), kCaptainPin);
  json body = dineInBody("table-t6", {cartLine("item-gulab-jamun", 1, {{"isNc", true}, {"ncReason", "Owner guest"}})});
  const auto refused = captain.post("/orders", body);
  EXPECT_EQ(refused.errorCode(), "APPROVAL_REQUIRED");
  EXPECT_EQ(refused.body["error"]["details"]["action"], "NC_KOT");
  // Checked before the approved attempt, which takes this table: a call waiting for approval must
  // leave it vacant.
  EXPECT_EQ(floorTable(captain, "table-t6")["status"], "VACANT");

  // The token is issued for the action named in the refusal and added to the same body, so it is
  // the only difference between the two posts.
  body["approvalToken"] = managerApproval(captain, "NC_KOT");
  const auto approved = captain.post("/orders", body);
  ASSERT_EQ(approved.status, 201) << approved.text;
  EXPECT_EQ(approved.body["items"][0]["isNc"], true);
  // The no-charge line counts as 0, and the KOT carries the mark as well.
  EXPECT_EQ(approved.body["items"][0]["lineTotal"], 0);
  EXPECT_EQ(approved.body["kots"][0]["isNc"], true);
}

TEST_F(OrderOpening, CallsWithoutAValidSessionOrForAnotherOutletAreRefused) {
  SignedInTerminal cashier(cloud());
  // The order really exists, so the statuses below come from the headers and not from a missing
  // order.
  const json order = openTable(cashier, "table-t7", {cartLine("item-dal-tadka")});
  const std::string path = "/orders/" + order["id"].get<std::string>();
  struct Case {
    const char* name;
    Headers headers;
    int status;
  };
  // A missing or unknown token gives 401, while a signed-in terminal asking for another outlet
  // gives 403.
  const Case cases[] = {
      {"no access token", {{"Authorization", ""}}, 401},
      {"unknown access token", {{"Authorization", "Bearer not-a-token"}}, 401},
      {"another outlet", {{"X-Outlet-Id", "outlet-elsewhere"}}, 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cashier.call("GET", path, nullptr, c.headers).status, c.status);
  }
}

TEST_F(OrderOpening, RunningOrdersListEveryOpenOrderOnce) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-t8", {cartLine("item-dal-tadka", 2)});
  const auto running = cashier.get("/orders/running");
  ASSERT_EQ(running.status, 200);
  int seen = 0;
  for (const auto& entry : running.body) {
    // Other tests may have left open orders on the shared service, so only this order's entries
    // are checked.
    if (entry["id"] != order["id"]) continue;
    ++seen;
    EXPECT_EQ(entry["tableCode"], "T8");
    // The count is of lines, not portions: one dish with quantity 2 gives 1.
    EXPECT_EQ(entry["itemCount"], 1);
    EXPECT_EQ(entry["grandTotal"], order["grandTotal"]);
    EXPECT_EQ(entry["status"], "KOT_FIRED");
  }
  // Fails both when the order is missing from the list and when it appears twice.
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace pantrova::cloud::testing
