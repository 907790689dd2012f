// Sends the counter repeats after a lost answer: a new order under its own
// id, items and KOTs under a request id, and lines under their own ids. A
// repeat changes nothing and cooks nothing twice; the same key with another
// body is refused as IDEMPOTENCY_CONFLICT.
#include <functional>

#include <gtest/gtest.h>

#include "orders/order_calls.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

class RepeatedSends : public SharedCloud {
 protected:
  // The KOT print jobs of the order waiting for this counter (browser mode).
  static std::size_t waitingKotJobs(SignedInTerminal& terminal, const json& order) {
    std::size_t count = 0;
    for (const auto& job : terminal.get("/print-jobs?status=QUEUED").body) {
      count += job["orderId"] == order["id"] && job["jobType"] == "KOT";
    }
    return count;
  }

  static json itemsBody(json items, const json& requestId) {
    json body = {{"items", std::move(items)}, {"fireKot", true}};
    if (!requestId.is_null()) body["requestId"] = requestId;
    return body;
  }

  static void expectRefusedAsChanged(const HttpResult& answer) {
    EXPECT_EQ(answer.status, 409) << answer.text;
    EXPECT_EQ(answer.errorCode(), "IDEMPOTENCY_CONFLICT");
    EXPECT_FALSE(answer.body["error"]["message"].get<std::string>().empty());
  }
};

TEST_F(RepeatedSends, ANewOrderSentAgainIsTheSameOrder) {
  SignedInTerminal cashier(cloud());
  struct Case {
    const char* name;
    std::function<void(json&)> change;  // how the repeat differs from the first send
    bool sameSend;
  } cases[] = {
      {"the very same body", [](json&) {}, true},
      {"a fresh approval token", [](json& body) { body["approvalToken"] = "token-of-a-retry"; }, true},
      {"one more line", [](json& body) { body["items"].push_back(cartLine("item-jeera-rice")); }, false},
      {"another quantity", [](json& body) { body["items"][0]["quantity"] = 2; }, false},
      {"more guests", [](json& body) { body["pax"] = 4; }, false},
  };
  const char* tables[] = {"table-t1", "table-t2", "table-t3", "table-t4", "table-t5"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const json body = dineInBody(tables[i], {cartLine("item-dal-tadka")});
    const auto first = cashier.post("/orders", body);
    ASSERT_EQ(first.status, 201) << first.text;
    json repeat = body;
    c.change(repeat);
    const auto again = cashier.post("/orders", repeat);
    if (c.sameSend) {
      EXPECT_EQ(again.status, 200) << again.text;
      EXPECT_EQ(again.body, first.body);
    } else {
      expectRefusedAsChanged(again);
      EXPECT_EQ(again.body["error"]["details"]["orderId"], body["id"]);
    }
    const auto stored = cashier.get(orderPath(first.body));
    EXPECT_EQ(stored.body["version"], 1);
    EXPECT_EQ(stored.body["items"].size(), 1u);
    EXPECT_EQ(stored.body["kots"].size(), 1u);
    EXPECT_EQ(waitingKotJobs(cashier, first.body), 1u);
  }
}

TEST_F(RepeatedSends, ItemsSentAgainUnderTheirRequestIdCookOnce) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-t6", {cartLine("item-masala-papad")});
  const json other = openTable(cashier, "table-t7", {cartLine("item-masala-papad")});
  const json naan = cartLine("item-butter-naan", 2);
  const std::string requestId = freshId("send");
  const auto first = cashier.post(orderPath(order) + "/items", itemsBody({naan}, requestId));
  ASSERT_EQ(first.status, 200) << first.text;
  ASSERT_EQ(first.body["kots"].size(), 2u);

  struct Case {
    const char* name;
    std::string path;
    json body;
    int status;
  } cases[] = {
      {"the very same send", orderPath(order) + "/items", itemsBody({naan}, requestId), 200},
      {"the same send with a fresh token", orderPath(order) + "/items",
       [&] {
         json body = itemsBody({naan}, requestId);
         body["approvalToken"] = "token-of-a-retry";
         return body;
       }(),
       200},
      {"another line under the same id", orderPath(order) + "/items",
       itemsBody({naan, cartLine("item-jeera-rice")}, requestId), 409},
      {"the same id for another order", orderPath(other) + "/items", itemsBody({naan}, requestId), 409},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto again = cashier.post(c.path, c.body);
    if (c.status == 200) {
      EXPECT_EQ(again.status, 200) << again.text;
      EXPECT_EQ(again.body, first.body);
    } else {
      expectRefusedAsChanged(again);
      EXPECT_EQ(again.body["error"]["details"]["requestId"], requestId);
    }
  }
  const auto stored = cashier.get(orderPath(order));
  EXPECT_EQ(stored.body["version"], first.body["version"]);
  EXPECT_EQ(stored.body["kots"].size(), 2u);
  EXPECT_EQ(waitingKotJobs(cashier, order), 2u);
  EXPECT_EQ(cashier.get(orderPath(other)).body["items"].size(), 1u);
  EXPECT_EQ(cashier.post(orderPath(order) + "/items", itemsBody({cartLine("item-jeera-rice")}, "short")).errorCode(),
            "VALIDATION_FAILED");
}

// A counter that sends no request id is still kept from cooking twice by
// the line ids, and a line changed since is not dropped without a word.
TEST_F(RepeatedSends, LinesAlreadyOnTheOrderAreNotAddedAgain) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-t8", {cartLine("item-masala-papad")});
  const json naan = cartLine("item-butter-naan", 2);
  const auto first = cashier.post(orderPath(order) + "/items", itemsBody({naan}, nullptr));
  ASSERT_EQ(first.status, 200) << first.text;

  const auto same = cashier.post(orderPath(order) + "/items", itemsBody({naan}, nullptr));
  EXPECT_EQ(same.status, 200) << same.text;
  EXPECT_EQ(same.body["kots"].size(), 2u);

  json more = naan;
  more["quantity"] = 3;
  const auto changed = cashier.post(orderPath(order) + "/items", itemsBody({more}, nullptr));
  expectRefusedAsChanged(changed);
  EXPECT_EQ(changed.body["error"]["details"]["itemId"], naan["id"]);
  EXPECT_NE(changed.body["error"]["message"].get<std::string>().find("Butter Naan"), std::string::npos);

  const json rice = cartLine("item-jeera-rice");
  const auto mixed = cashier.post(orderPath(order) + "/items", itemsBody({naan, rice}, nullptr));
  ASSERT_EQ(mixed.status, 200) << mixed.text;
  ASSERT_EQ(mixed.body["kots"].size(), 3u);
  EXPECT_EQ(mixed.body["kots"][2]["items"].size(), 1u) << "only the rice goes to the kitchen";
  EXPECT_EQ(itemWithId(mixed.body, naan["id"])["quantity"], 2);
  EXPECT_EQ(waitingKotJobs(cashier, order), 3u);
}

// The approval spent on the first send is not asked for again on a repeat.
TEST_F(RepeatedSends, ANoChargeSendRepeatedNeedsNoSecondApproval) {
  SignedInTerminal captain(cloud(), kCaptainPin);
  const json order = openTable(captain, "table-r1", {cartLine("item-masala-papad")});
  const json free = cartLine("item-gulab-jamun", 1, {{"isNc", true}, {"ncReason", "Owner guest"}});
  for (const json& requestId : {json(freshId("send")), json(nullptr)}) {
    SCOPED_TRACE(requestId.dump());
    json line = free;
    line["id"] = freshId("line");
    json body = itemsBody({line}, requestId);
    body["approvalToken"] = managerApproval(captain, "NC_KOT");
    const auto first = captain.post(orderPath(order) + "/items", body);
    ASSERT_EQ(first.status, 200) << first.text;
    const auto again = captain.post(orderPath(order) + "/items", body);
    EXPECT_EQ(again.status, 200) << again.text;
    EXPECT_EQ(again.body["kots"].size(), first.body["kots"].size());
  }
}

TEST_F(RepeatedSends, AHeldCourseFiredAgainIsFiredOnce) {
  SignedInTerminal cashier(cloud());
  const json main = cartLine("item-dal-makhani", 1, {{"courseNumber", 2}, {"hold", true}});
  const json order = openTable(cashier, "table-r2", {cartLine("item-masala-papad"), main});
  const json fire = {{"courseNumber", 2}, {"requestId", freshId("send")}};
  const auto first = cashier.post(orderPath(order) + "/kots", fire);
  ASSERT_EQ(first.status, 200) << first.text;
  const auto again = cashier.post(orderPath(order) + "/kots", fire);
  EXPECT_EQ(again.status, 200) << again.text;
  EXPECT_EQ(again.body, first.body);
  EXPECT_EQ(waitingKotJobs(cashier, order), 2u);
  json otherCourse = fire;
  otherCourse["courseNumber"] = 3;
  expectRefusedAsChanged(cashier.post(orderPath(order) + "/kots", otherCourse));
}

}  // namespace
}  // namespace pantrova::cloud::testing
