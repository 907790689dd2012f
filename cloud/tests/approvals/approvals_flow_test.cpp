/*
 * Tests the approval of exceptions over HTTP, with a cashier, a manager and an owner signed in at
 * terminals of their own. The remote path is a request by the cashier, a decision by somebody else
 * and a token that the requester fetches and sends along with the guarded action. The short path
 * is a manager's PIN or card at the counter, which yields a token at once. Requests are found by
 * id and not by position, because those of other tests may be in the same list.
 */
#include <gtest/gtest.h>

#include "support/shared_cloud.h"
#include "support/demo_seed.h"
#include "support/devanagari_text.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {
namespace {

class Approvals : public SharedCloud {
 protected:
  // A valid request to start from; tests change single members of their own copy. None of the
  // tests using it goes on to void the bill, so the entity id serves as a label here.
  static nlohmann::json voidRequest() {
    return {{"action", "VOID_BILL"}, {"entityType", "INVOICE"}, {"entityId", "invoice-1"},
            {"summary", "Void bill 12: wrong table"}, {"maxValue", nullptr}};
  }
};

TEST_F(Approvals, RemoteRequestIsApprovedByAManagerAndYieldsATokenForTheRequester) {
  SignedInTerminal cashier(cloud(), kCashierPin);
  SignedInTerminal manager(cloud(), kManagerPin);
  auto asked = cashier.post("/approvals", voidRequest());
  ASSERT_EQ(asked.status, 201) << asked.text;
  auto id = asked.body["id"].get<std::string>();
  EXPECT_EQ(asked.body["status"], "PENDING");
  EXPECT_EQ(asked.body["requestedByUserId"], cashier.session["user"]["id"]);

  auto pending = manager.get("/approvals?status=PENDING");
  ASSERT_EQ(pending.status, 200);
  EXPECT_TRUE(std::any_of(pending.body.begin(), pending.body.end(), [&](const auto& a) { return a["id"] == id; }));
  // Reading one request gives an object with the request under "approval" and, once there is one,
  // the token beside it. Creating and deciding answer with the request itself, which is why the
  // status is read from the top level there.
  EXPECT_FALSE(cashier.get("/approvals/" + id).body.contains("approvalToken")) << "no token while pending";

  auto decided = manager.post("/approvals/" + id + "/decide", {{"approve", true}, {"note", nullptr}});
  ASSERT_EQ(decided.status, 200) << decided.text;
  EXPECT_EQ(decided.body["status"], "APPROVED");
  EXPECT_EQ(decided.body["decidedByName"], manager.session["user"]["name"]);

  auto approved = cashier.get("/approvals/" + id);
  EXPECT_EQ(approved.body["approval"]["status"], "APPROVED");
  EXPECT_TRUE(approved.body["approvalToken"].is_string());
  // The manager made the decision and may read the request, but the token goes to the person who
  // asked.
  EXPECT_FALSE(manager.get("/approvals/" + id).body.contains("approvalToken")) << "only the requester gets it";
  auto stillPending = manager.get("/approvals?status=PENDING").body;
  EXPECT_FALSE(std::any_of(stillPending.begin(), stillPending.end(), [&](const auto& a) { return a["id"] == id; }));
}

TEST_F(Approvals, RejectionCarriesTheNote) {
  SignedInTerminal cashier(cloud(), kCashierPin);
  SignedInTerminal manager(cloud(), kManagerPin);
  auto id = cashier.post("/approvals", voidRequest()).body["id"].get<std::string>();
  auto decided = manager.post("/approvals/" + id + "/decide", {{"approve", false}, {"note", "Bill is correct"}});
  EXPECT_EQ(decided.body["status"], "REJECTED");
  auto seen = cashier.get("/approvals/" + id).body;
  EXPECT_EQ(seen["approval"]["decisionNote"], "Bill is correct");
  // A rejected request gives its requester the note but no token, so there is nothing to send with
  // the action.
  EXPECT_FALSE(seen.contains("approvalToken"));
}

// The summary and the manager's note are counted in characters, whatever the script.
TEST_F(Approvals, ASummaryAndANoteInDevanagariMayUseTheirWholeLimits) {
  SignedInTerminal cashier(cloud(), kCashierPin);
  SignedInTerminal manager(cloud(), kManagerPin);
  nlohmann::json request = voidRequest();
  // One character over the limit of 500. Devanagari letters take three bytes each in UTF-8, so a
  // limit counted in bytes would already refuse the 500 characters tried next.
  request["summary"] = devanagariText(501);
  const auto tooLong = cashier.post("/approvals", request);
  EXPECT_EQ(tooLong.errorCode(), "VALIDATION_FAILED");
  EXPECT_TRUE(tooLong.body["error"]["details"].contains("summary")) << tooLong.text;

  request["summary"] = devanagariText(500);
  const auto asked = cashier.post("/approvals", request);
  ASSERT_EQ(asked.status, 201) << asked.text;
  // The text has to come back unchanged: a summary is either stored whole or refused, not
  // shortened.
  EXPECT_EQ(asked.body["summary"], devanagariText(500));

  // The note keeps its first 200 characters.
  const auto decided = manager.post("/approvals/" + asked.body["id"].get<std::string>() + "/decide",
                                    {{"approve", false}, {"note", devanagariText(201)}});
  ASSERT_EQ(decided.status, 200) << decided.text;
  // Unlike the summary, a long note is cut and the decision still stands: 201 characters go in and
  // 200 come back.
  EXPECT_EQ(decided.body["decisionNote"], devanagariText(200));
}

TEST_F(Approvals, DecisionsAreRefusedWhenTheyCannotApply) {
  SignedInTerminal cashier(cloud(), kCashierPin);
  SignedInTerminal manager(cloud(), kManagerPin);
  SignedInTerminal owner(cloud(), kOwnerPin);
  // Three requests for the rows below: one already approved, one asked for by the manager, and one
  // that has to stay open to the end.
  auto decidedId = cashier.post("/approvals", voidRequest()).body["id"].get<std::string>();
  ASSERT_EQ(manager.post("/approvals/" + decidedId + "/decide", {{"approve", true}}).status, 200);
  // The manager may decide other people's requests, so FORBIDDEN in the "own request" row can come
  // only from having asked for it.
  auto ownId = manager.post("/approvals", voidRequest()).body["id"].get<std::string>();
  auto openId = cashier.post("/approvals", voidRequest()).body["id"].get<std::string>();
  struct Case {
    const char* name;
    SignedInTerminal* who;
    std::string path;
    nlohmann::json body;
    const char* code;
  } cases[] = {
      {"already decided", &owner, "/approvals/" + decidedId + "/decide", {{"approve", false}}, "STALE_VERSION"},
      {"own request", &manager, "/approvals/" + ownId + "/decide", {{"approve", true}}, "FORBIDDEN"},
      {"cashier cannot approve", &cashier, "/approvals/" + openId + "/decide", {{"approve", true}}, "FORBIDDEN"},
      {"no decision", &owner, "/approvals/" + openId + "/decide", nlohmann::json::object(), "VALIDATION_FAILED"},
      {"unknown request", &owner, "/approvals/nope/decide", {{"approve", true}}, "NOT_FOUND"},
      {"unknown action", &cashier, "/approvals", {{"action", "FREE_DRINKS"}, {"entityType", "ORDER"}, {"summary", "x"}},
       "VALIDATION_FAILED"},
  };
  // Three rows aim at the request that is still open or at none, and the check after the loop
  // reads that request again. A refusal that decided it all the same would show there as a status
  // other than PENDING.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.who->post(c.path, c.body).errorCode(), c.code);
  }
  EXPECT_EQ(owner.get("/approvals/" + openId).body["approval"]["status"], "PENDING") << "refusals changed nothing";
}

TEST_F(Approvals, ManagerPinOnTheCounterGivesAnApprovalToken) {
  SignedInTerminal cashier(cloud(), kCashierPin);
  auto verify = [&](nlohmann::json body) {
    // Fills in REPRINT_BILL when the body names no action and keeps the one it has, so the
    // "unknown action" row still sends FREE_DRINKS.
    body["action"] = body.value("action", "REPRINT_BILL");
    return cashier.post("/auth/manager-verify", body);
  };
  auto good = verify({{"pin", kManagerPin}, {"entityId", "invoice-7"}});
  ASSERT_EQ(good.status, 200) << good.text;
  EXPECT_TRUE(good.body["approvalToken"].is_string());
  // The card stands in for the PIN. No entity is named here, and the token is given all the same.
  auto card = verify({{"rfidUid", demoStaffWithRole("Manager")["cardId"]}});
  EXPECT_EQ(card.status, 200) << card.text;
  // The first two rows differ in what is wrong: the cashier's PIN is a real one whose owner may
  // not approve, so the answer is FORBIDDEN, while 9090 belongs to nobody and gives INVALID_PIN.
  struct Case {
    const char* name;
    nlohmann::json body;
    const char* code;
  } cases[] = {
      {"cashier cannot approve", {{"pin", kCashierPin}}, "FORBIDDEN"},
      {"wrong PIN", {{"pin", "9090"}}, "INVALID_PIN"},
      {"unknown action", {{"pin", kManagerPin}, {"action", "FREE_DRINKS"}}, "VALIDATION_FAILED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(verify(c.body).errorCode(), c.code);
  }
}

TEST_F(Approvals, RemoteApprovalLetsTheGuardedActionRunOnce) {
  SignedInTerminal cashier(cloud(), kCashierPin);
  SignedInTerminal manager(cloud(), kManagerPin);
  // The guarded action needs a real bill, so a dish from the demo seed is ordered, sent to the
  // kitchen and billed in full before the reprint is tried.
  nlohmann::json line = {{"id", "line-approval-1"}, {"menuItemId", demoSeed()["outlets"][0]["items"][0]["id"]},
                         {"quantity", 1}, {"modifierIds", nlohmann::json::array()}};
  auto order = cashier.post("/orders", {{"id", "order-approval-1"}, {"orderType", "DINE_IN"}, {"tableId", "table-e2"},
                                        {"pax", 2}, {"items", {line}}, {"fireKot", true}});
  ASSERT_EQ(order.status, 201) << order.text;
  auto billed = cashier.post("/orders/" + order.body["id"].get<std::string>() + "/bill", {{"split", {{"mode", "FULL"}}}});
  ASSERT_EQ(billed.status, 200) << billed.text;
  auto invoiceId = billed.body["invoices"][0]["id"].get<std::string>();
  auto reprint = [&](const nlohmann::json& body) { return cashier.post("/invoices/" + invoiceId + "/reprint", body); };

  // The first try without a token is refused, and the refusal names the action. The request below
  // asks for that same action and this invoice, since a token counts only for what was approved.
  auto refused = reprint(nlohmann::json::object());
  ASSERT_EQ(refused.errorCode(), "APPROVAL_REQUIRED") << refused.text;
  EXPECT_EQ(refused.body["error"]["details"]["action"], "REPRINT_BILL");
  auto id = cashier.post("/approvals", {{"action", "REPRINT_BILL"}, {"entityType", "INVOICE"}, {"entityId", invoiceId},
                                        {"summary", "Reprint bill"}})
                .body["id"]
                .get<std::string>();
  ASSERT_EQ(manager.post("/approvals/" + id + "/decide", {{"approve", true}}).status, 200);
  // Fetched by the cashier, who made the request; the manager's own answer would hold no token.
  auto token = cashier.get("/approvals/" + id).body["approvalToken"];
  ASSERT_TRUE(token.is_string());
  auto printed = reprint({{"approvalToken", token}});
  // Integer division leaves the first digit of the status, so 200, 201 and 204 all give 2 and
  // pass.
  EXPECT_EQ(printed.status / 100, 2) << printed.text;
  // The same token and the same invoice as a moment ago, so the refusal can come only from the
  // token having been used.
  EXPECT_EQ(reprint({{"approvalToken", token}}).errorCode(), "APPROVAL_REQUIRED") << "spent by one action";
  EXPECT_FALSE(cashier.get("/approvals/" + id).body.contains("approvalToken")) << "no new token once it was used";
}

}  // namespace
}  // namespace pantrova::cloud::testing
