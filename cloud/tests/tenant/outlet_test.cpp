/*
 * Tests the outlet endpoints against one running service shared by the suite: the bootstrap data,
 * its ETag, settings changes and the heartbeat. Each test pairs terminals of its own, but the
 * outlet's stored settings are common to them all, so a test reads the current version before it
 * changes anything. Expected values come from the demo seed or from an earlier answer of the
 * service.
 */
#include <gtest/gtest.h>

#include "support/shared_cloud.h"
#include "support/demo_seed.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {
namespace {

class Outlet : public SharedCloud {};

TEST_F(Outlet, BootstrapCarriesTheOutletDataTheCounterReads) {
  SignedInTerminal terminal(cloud());
  auto answer = terminal.get("/bootstrap");
  ASSERT_EQ(answer.status, 200) << answer.text;
  const auto& data = answer.body;
  const auto& seedOutlet = demoSeed()["outlets"][0];
  for (const char* member : {"items", "categories", "modifierGroups", "taxGroups", "channelPrices", "schedules",
                             "offers", "zones", "tables", "buffetPackages", "stations", "printers", "staff"}) {
    SCOPED_TRACE(member);
    ASSERT_TRUE(data[member].is_array());
    // A list the seed outlet lacks is checked only for being an array; the others must also match
    // in length.
    if (seedOutlet.contains(member)) {
      // The service runs on a seed with timed offers and schedules switched off, not removed, so
      // the lengths still equal those of the full seed.
      EXPECT_EQ(data[member].size(), seedOutlet[member].size());
    }
  }
  for (const char* field : {"id", "outletName", "brandName", "timezone", "businessDate", "gstin", "version",
                            "settings", "receiptTemplate"}) {
    EXPECT_TRUE(data["outlet"].contains(field)) << field;
  }
  // Ten characters, as in "2025-03-10"; the value itself depends on the day of the run.
  EXPECT_EQ(data["outlet"]["businessDate"].get<std::string>().size(), 10u);
  EXPECT_EQ(data["tenant"]["name"], demoSeed()["tenants"][0]["name"]);
  EXPECT_EQ(data["terminal"]["id"], terminal.terminalId);
  EXPECT_TRUE(data["serverTime"].is_string());
  EXPECT_TRUE(data["menuVersion"].is_string());
  // Searching the raw text finds a leak at whatever depth of the answer it sits.
  EXPECT_EQ(answer.text.find("pbkdf2"), std::string::npos) << "no secrets in the staff list";
  EXPECT_EQ(answer.text.find("\"pin\""), std::string::npos);
}

TEST_F(Outlet, BootstrapIsNotSentAgainWhileTheMenuVersionHolds) {
  SignedInTerminal terminal(cloud());
  auto first = terminal.get("/bootstrap");
  // The quotes are part of an ETag. Outlet "o1" with menu version "7" gives "o1-7" inside quotes.
  auto tag = "\"" + terminal.outletId + "-" + first.body["menuVersion"].get<std::string>() + "\"";
  EXPECT_EQ(first.header("etag"), tag);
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
    if (c.status == 304) {
      EXPECT_TRUE(answer.text.empty());
    }
  }
}

TEST_F(Outlet, SettingsChangeNeedsTheLatestVersionAndThePermission) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  auto outlet = owner.get("/outlet").body;
  // Read, not assumed: the version may have moved since the seed was loaded, and the save below
  // must name the current one.
  auto version = outlet["version"].get<long long>();
  auto saved = owner.call("PUT", "/outlet/settings", {{"upiVpa", "kesar.rasoi@okaxis"}, {"version", version}});
  ASSERT_EQ(saved.status, 200) << saved.text;
  EXPECT_EQ(saved.body["settings"]["upiVpa"], "kesar.rasoi@okaxis");
  EXPECT_EQ(saved.body["version"], version + 1);
  EXPECT_EQ(saved.body["settings"]["printMode"], outlet["settings"]["printMode"]) << "other settings kept";

  SignedInTerminal cashier(cloud(), kCashierPin);
  // The save above raised the version by one. If it was 4, then 4 is now stale and 5 is current,
  // so the rows after "no version" send version + 1 to be refused for their own reason and not as
  // stale.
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
    // errorCode() is "" for a change that went through, so a wrongly accepted row fails here as
    // well.
    EXPECT_EQ(c.who->call("PUT", "/outlet/settings", c.body).errorCode(), c.code);
  }
  EXPECT_EQ(owner.get("/outlet").body["settings"]["upiVpa"], "kesar.rasoi@okaxis") << "refused changes left nothing";
}

TEST_F(Outlet, HeartbeatAnswersWithNoContent) {
  SignedInTerminal terminal(cloud());
  // post() without a body argument sends an empty JSON object.
  EXPECT_EQ(terminal.post("/outlet/heartbeat").status, 204);
}

}  // namespace
}  // namespace pantrova::cloud::testing
