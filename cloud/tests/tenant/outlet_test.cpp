/*
 * Calls the cloud's outlet endpoints through signed-in terminals and checks bootstrap data, its
 * ETag, settings changes and the heartbeat. Bootstrap is compared with the demo seed, not with
 * numbers written here. Settings follow a cycle: read the outlet's version, send it with the
 * change, then read the outlet again to see what was stored. An accepted change raises the version
 * by one, so a test that saves must use the new number afterwards.
 */
#include <gtest/gtest.h>

#include "support/shared_cloud.h"
#include "support/demo_seed.h"
#include "support/signed_in_terminal.h"
#include "orders/order_calls.h"

namespace pantrova::cloud::testing {
namespace {

// Adds nothing to SharedCloud; it only gives these tests their suite name.
class Outlet : public SharedCloud {};

TEST_F(Outlet, BootstrapCarriesTheOutletDataTheCounterReads) {
  SignedInTerminal terminal(cloud());
  auto answer = terminal.get("/bootstrap");
  ASSERT_EQ(answer.status, 200) << answer.text;
  const auto& data = answer.body;
  // The sizes below are compared with the first seeded outlet, so the terminal's default sign-in
  // has to belong to that one.
  const auto& seedOutlet = demoSeed()["outlets"][0];
  for (const char* member : {"items", "categories", "modifierGroups", "taxGroups", "channelPrices", "schedules",
                             "offers", "zones", "tables", "buffetPackages", "stations", "printers", "staff"}) {
    SCOPED_TRACE(member);
    ASSERT_TRUE(data[member].is_array());
    // A member the seed does not list is checked only for being an array, since there is no count
    // to expect.
    if (seedOutlet.contains(member)) {
      EXPECT_EQ(data[member].size(), seedOutlet[member].size());
    }
  }
  for (const char* field : {"id", "outletName", "brandName", "timezone", "businessDate", "gstin", "version",
                            "settings", "receiptTemplate"}) {
    EXPECT_TRUE(data["outlet"].contains(field)) << field;
  }
  // Ten characters is the length of a date written YYYY-MM-DD.
  EXPECT_EQ(data["outlet"]["businessDate"].get<std::string>().size(), 10u);
  EXPECT_EQ(data["tenant"]["name"], demoSeed()["tenants"][0]["name"]);
  EXPECT_EQ(data["terminal"]["id"], terminal.terminalId);
  EXPECT_TRUE(data["serverTime"].is_string());
  EXPECT_TRUE(data["menuVersion"].is_string());
  // Both searches run over the raw text, so they cover the whole answer at any depth. The quotes
  // around pin keep a longer word such as "spinach" from failing the test.
  EXPECT_EQ(answer.text.find("pbkdf2"), std::string::npos) << "no secrets in the staff list";
  EXPECT_EQ(answer.text.find("\"pin\""), std::string::npos);
}

TEST_F(Outlet, BootstrapIsNotSentAgainWhileTheMenuVersionHolds) {
  SignedInTerminal terminal(cloud());
  auto first = terminal.get("/bootstrap");
  // The tag joins outlet and menu version inside the double quotes an ETag needs: outlet-x at
  // version 7 would be "outlet-x-7", quotes included.
  auto tag = "\"" + terminal.outletId + "-" + first.body["menuVersion"].get<std::string>() + "\"";
  EXPECT_EQ(first.header("etag"), tag);
  // The last case carries the current version under another outlet's id, so only the outlet part
  // of the tag can make the answer 200.
  struct Case {
    const char* name;
    std::string ifNoneMatch;
    int status;
  } cases[] = {
      {"current version", tag, 304},
      {"older version", "\"" + terminal.outletId + "-0\"", 200},
      {"another outlet", "\"outlet-x-" + first.body["menuVersion"].get<std::string>() + "\"", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = terminal.call("GET", "/bootstrap", nullptr, {{"If-None-Match", c.ifNoneMatch}});
    EXPECT_EQ(answer.status, c.status);
    // HTTP allows no body with a 304.
    if (c.status == 304) {
      EXPECT_TRUE(answer.text.empty());
    }
  }
}

TEST_F(Outlet, SettingsChangeNeedsTheLatestVersionAndThePermission) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  auto outlet = owner.get("/outlet").body;
  // Read from the server, as the number depends on the changes saved before.
  auto version = outlet["version"].get<long long>();
  auto saved = owner.call("PUT", "/outlet/settings", {{"upiVpa", "kesar.rasoi@okaxis"}, {"version", version}});
  ASSERT_EQ(saved.status, 200) << saved.text;
  EXPECT_EQ(saved.body["settings"]["upiVpa"], "kesar.rasoi@okaxis");
  EXPECT_EQ(saved.body["version"], version + 1);
  EXPECT_EQ(saved.body["settings"]["printMode"], outlet["settings"]["printMode"]) << "other settings kept";

  SignedInTerminal cashier(cloud(), kCashierPin);
  // Except for the stale and the missing one, the cases send version + 1, which is current after
  // the save above, so each is refused for its own fault. As a refusal stores nothing, that number
  // holds for the whole table.
  struct Case {
    const char* name;
    SignedInTerminal* who;
    nlohmann::json body;
    const char* code;
  } cases[] = {
      {"stale version", &owner, {{"upiVpa", "other@okaxis"}, {"version", version}}, "STALE_VERSION"},
      {"no version", &owner, {{"upiVpa", "other@okaxis"}}, "VALIDATION_FAILED"},
      {"not a UPI ID", &owner, {{"upiVpa", "shop@"}, {"version", version + 1}}, "VALIDATION_FAILED"},
      {"unknown setting", &owner, {{"favouriteColour", "red"}, {"version", version + 1}}, "VALIDATION_FAILED"},
      {"cashier lacks the permission", &cashier, {{"upiVpa", "other@okaxis"}, {"version", version + 1}}, "FORBIDDEN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the error code and not just the status, to tell one reason for refusal from
    // another.
    EXPECT_EQ(c.who->call("PUT", "/outlet/settings", c.body).errorCode(), c.code);
  }
  EXPECT_EQ(owner.get("/outlet").body["settings"]["upiVpa"], "kesar.rasoi@okaxis") << "refused changes left nothing";
}

// Stored settings must stay loadable: a value of the wrong kind or range, or
// one the engine cannot price with, is refused with the field's name, and
// order taking goes on.
TEST_F(Outlet, SettingsOfTheWrongKindAreRefusedByNameAndOrdersGoOn) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  // The table mixes values of the wrong kind ("abc" for minutes, "20" for a percentage), of the
  // right kind but out of range (150 percent, -5 minutes), a fraction where whole minutes are
  // expected (2.5), and names outside the accepted set ("SOMETIMES").
  struct Case {
    const char* field;
    nlohmann::json value;
  } cases[] = {
      {"kotDelayMinutes", "abc"},
      {"kotDelayMinutes", -5},
      {"rounding", {{"x", 1}}},
      {"rounding", "SOMETIMES"},
      {"serviceChargeDefaultOn", "yes"},
      {"serviceChargePct", 150},
      {"discountOnAlcohol", 1},
      {"requireShiftForSettlement", "no"},
      {"posAutoLockMinutes", 2.5},
      {"maxDiscountPct", "20"},
      {"printMode", 5},
      {"upiPayeeName", nlohmann::json::array()},
      {"upiProvider", "SOME_BANK"},
      {"defaultDeliveryCharge", -1},
      {"chargesTax", {{"cgstPct", "2.5"}}},  // its kind is right; the engine refuses the inside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    // Read afresh for each case, so that a refusal cannot come from a stale version, even if an
    // earlier case was stored by mistake.
    auto version = owner.get("/outlet").body["version"];
    auto answer = owner.call("PUT", "/outlet/settings", {{c.field, c.value}, {"version", version}});
    EXPECT_EQ(answer.status, 400) << answer.text;
    EXPECT_EQ(answer.errorCode(), "VALIDATION_FAILED");
    EXPECT_TRUE(answer.body["error"]["details"].contains(c.field)) << answer.text;
    EXPECT_EQ(owner.get("/outlet").body["version"], version) << "nothing stored";
  }
  // With two bad fields in one request both must be named, so checking may not stop at the first.
  auto both = owner.call("PUT", "/outlet/settings", {{"kotDelayMinutes", "abc"}, {"rounding", {{"x", 1}}},
                                                     {"version", owner.get("/outlet").body["version"]}});
  EXPECT_EQ(both.status, 400);
  EXPECT_TRUE(both.body["error"]["details"].contains("kotDelayMinutes"));
  EXPECT_TRUE(both.body["error"]["details"].contains("rounding"));

  // Bootstrap and a new order come after all the refusals, to show that the stored settings still
  // load and still price an item.
  EXPECT_EQ(owner.get("/bootstrap").status, 200);
  auto order = owner.post("/orders", {{"orderType", "TAKEAWAY"}, {"items", {cartLine("item-masala-chai")}}});
  EXPECT_EQ(order.status, 201) << order.text;

  // The same two fields with good values are accepted, which shows that the values were refused
  // above and not the fields.
  auto fine = owner.call("PUT", "/outlet/settings", {{"kotDelayMinutes", 15}, {"rounding", "NEAREST_0_50"},
                                                     {"version", owner.get("/outlet").body["version"]}});
  ASSERT_EQ(fine.status, 200) << fine.text;
  EXPECT_EQ(fine.body["settings"]["kotDelayMinutes"], 15);
  EXPECT_EQ(fine.body["settings"]["rounding"], "NEAREST_0_50");
}

// No payload is passed here, and no version, unlike a settings change.
TEST_F(Outlet, HeartbeatAnswersWithNoContent) {
  SignedInTerminal terminal(cloud());
  EXPECT_EQ(terminal.post("/outlet/heartbeat").status, 204);
}

}  // namespace
}  // namespace pantrova::cloud::testing
