/*
 * Tests the check in front of guarded actions directly against a database in a temporary folder,
 * without HTTP. A permission lets the call pass by itself; without it, the request body must carry
 * a token issued for the same action and entity and for no smaller value. Spending the token
 * belongs to the caller's transaction, so it is undone when that transaction fails. Tests issue a
 * token first and then try it through the same fixture.
 */
#include <gtest/gtest.h>

#include "auth/approval_tokens.h"
#include "auth/guard.h"
#include "auth/schema.h"
#include "http/api_error.h"
#include "live/live_hub.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "support/temp_folder.h"
#include "tenant/cached_catalog.h"

namespace pantrova::cloud::auth {
namespace {

// The guard against real approval-token tables.
class Guard : public ::testing::Test {
 protected:
  // Writes the token in a transaction of its own, which is finished before the guard looks for it
  // in another.
  std::string issue(const std::string& action, std::optional<std::string> entityId, std::optional<double> maxValue) {
    std::string token;
    db_->write([&](store::Transaction& tx) {
      token = issueApprovalToken(tx, {"outlet-1", action, std::move(entityId), maxValue, "staff-manager", "Meera"}, now_);
    });
    return token;
  }
  // Runs the guarded check as a cashier without permissions; the error code, or "" when allowed.
  std::string guarded(const std::string& token, const std::string& action, std::optional<std::string> entityId,
                      std::optional<double> value = std::nullopt, const std::string& permission = "CAN_VOID_BILL") {
    http::Request request;
    // An empty token means a body without the approvalToken member, not one with an empty string.
    request.body = token.empty() ? nlohmann::json::object() : nlohmann::json{{"approvalToken", token}};
    kernel::Call call{request, "req", std::nullopt, kernel::Staff{"staff-cashier", "Sanjay", "Cashier", false,
                                                            {"CAN_SETTLE_BILL"}, 10, "session"},
                   "outlet-1", services_, now_, {}};
    try {
      // An ApiError leaves through write(), so a refused check rolls its transaction back before
      // the error is caught here.
      db_->write([&](store::Transaction& tx) { requireApproval(call, tx, permission, action, entityId, value); });
      return "";
    } catch (const http::ApiError& error) {
      // Each refusal has to name the action that was asked for, so the counter knows what to
      // request approval for.
      EXPECT_EQ(error.details().value("action", ""), action);
      return error.code();
    }
  }

  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The database needs the folder, the hub needs the database, and services_ takes all
  // that stand above it.
  testing::TempFolder folder_;
  std::unique_ptr<store::Database> db_ = store::openDatabase(folder_.path(), migrations());
  engine::SystemTimeZones zones_;
  live::LiveHub hub_{*db_, &std::chrono::system_clock::now};
  tenant::CachedCatalog catalog_;
  kernel::Services services_{*db_, hub_, catalog_, zones_};
  // One fixed time for issuing and checking, so a slow test run cannot make a token expire.
  kernel::TimePoint now_ = std::chrono::system_clock::now();
};

TEST_F(Guard, PermissionPassesWithoutAToken) {
  EXPECT_EQ(guarded("", "VOID_BILL", "invoice-1", std::nullopt, "CAN_SETTLE_BILL"), "");
}

TEST_F(Guard, TokenIsSpentOnceAndOnlyForWhatWasApproved) {
  // Approved for a value of up to 2.0: asking for 2.5 is refused and 2.0 itself passes.
  auto token = issue("CANCEL_KOT", "item-1", 2.0);
  struct Case {
    const char* name;
    std::string token;
    std::string action;
    std::optional<std::string> entityId;
    std::optional<double> value;
    const char* code;
  } cases[] = {
      {"no token", "", "CANCEL_KOT", "item-1", 1.0, "APPROVAL_REQUIRED"},
      {"unknown token", "forged", "CANCEL_KOT", "item-1", 1.0, "APPROVAL_REQUIRED"},
      {"another action", token, "VOID_BILL", "item-1", 1.0, "APPROVAL_REQUIRED"},
      {"another entity", token, "CANCEL_KOT", "item-2", 1.0, "APPROVAL_REQUIRED"},
      {"more than approved", token, "CANCEL_KOT", "item-1", 2.5, "APPROVAL_REQUIRED"},
      {"as approved", token, "CANCEL_KOT", "item-1", 2.0, ""},
      {"spent already", token, "CANCEL_KOT", "item-1", 1.0, "APPROVAL_REQUIRED"},
  };
  // The order of the rows is part of the test. The mismatches come first with the real token, and
  // "as approved" passes after them, so a refused try does not use it up. The last row asks for
  // less than was approved and fails because the token is gone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(guarded(c.token, c.action, c.entityId, c.value, "CAN_CANCEL_KOT"), c.code);
  }
}

TEST_F(Guard, TokenSpentInAFailedCallIsStillThere) {
  auto token = issue("VOID_BILL", "invoice-1", std::nullopt);
  http::Request request;
  request.body = {{"approvalToken", token}};
  kernel::Call call{request, "req", std::nullopt, kernel::Staff{"staff-cashier", "Sanjay", "Cashier", false, {}, 0, "s"},
                 "outlet-1", services_, now_, {}};
  // The guard accepts the token and the action fails afterwards, inside the same transaction. If
  // the token were spent separately, staff would need a new approval after a conflict they did not
  // cause.
  EXPECT_THROW(db_->write([&](store::Transaction& tx) {
    requireApproval(call, tx, "CAN_VOID_BILL", "VOID_BILL", std::string("invoice-1"));
    throw http::conflict("The bill changed meanwhile.", nullptr);
  }),
               http::ApiError);
  EXPECT_EQ(guarded(token, "VOID_BILL", "invoice-1"), "") << "the rollback gave the token back";
}

}  // namespace
}  // namespace pantrova::cloud::auth
