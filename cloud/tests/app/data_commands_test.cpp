// The subcommands that change the outlet under a running service, as the
// end-to-end tests switch the print mode or a feature with them.
#include <gtest/gtest.h>

#include "orders/order_calls.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

class DataCommands : public SharedCloud {};

TEST_F(DataCommands, ThePrintModeChangesUnderTheRunningServiceWithTheApisChecks) {
  SignedInTerminal cashier(cloud());
  // Read before the command runs, because the check below wants the version raised by exactly one.
  const long long before = cashier.get("/outlet").body["version"];
  const auto changed = cloud().command({"set-setting", "printMode", "BROWSER"});
  ASSERT_EQ(changed.exitCode, 0) << changed.output;
  EXPECT_EQ(changed.output, "printMode = \"BROWSER\"");
  const json outlet = cashier.get("/outlet").body;
  EXPECT_EQ(outlet["settings"]["printMode"], "BROWSER");
  EXPECT_EQ(outlet["version"], before + 1);

  // The next KOT waits for the counter that sent it; the agent is not given it.
  const json order = openTable(cashier, "table-t5", {cartLine("item-dal-tadka")});
  // The queue may hold jobs of other orders too, so this order's are picked out by id before they
  // are counted.
  json mine = json::array();
  for (const auto& job : cashier.get("/print-jobs?status=QUEUED").body) {
    if (job["orderId"] == order["id"]) mine.push_back(job);
  }
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]["printMode"], "BROWSER");
  for (const auto& job : cashier.get("/print-jobs/pending").body) EXPECT_NE(job["orderId"], order["id"]);

  struct Refusal {
    std::vector<std::string> args;
    const char* says;
  } refusals[] = {
      {{"set-setting", "serviceChargePct", "101"}, "A percentage from 0 to 100, or none."},
      {{"set-setting", "noSuchSetting", "1"}, "This setting does not exist."},
      {{"set-setting", "printMode", "AGENT", "--outlet", "outlet-nowhere"}, "This outlet is not set up in the service."},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.says);
    // These are refused by the checks on the outlet's data, so they exit with 1; an argument that
    // cannot be read at all, like the "maybe" of the feature test, exits with 2.
    const auto run = cloud().command(refusal.args);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(refusal.says), std::string::npos) << run.output;
  }
  // `outlet` was read before the refusals, so equal values show that the refused 101 was not
  // stored.
  EXPECT_EQ(cashier.get("/outlet").body["settings"]["serviceChargePct"], outlet["settings"]["serviceChargePct"]);
  // Puts the print mode back to AGENT, so that the service is not left printing through the
  // browser.
  ASSERT_EQ(cloud().command({"set-setting", "printMode", "AGENT"}).exitCode, 0);
}

TEST_F(DataCommands, AFeatureReachesTheCounterAtItsNextRenewal) {
  SignedInTerminal cashier(cloud());
  // The flag has to be on at the start, or the switch to off below would prove nothing.
  EXPECT_EQ(cashier.session["tenant"]["featureFlags"]["COURSE_FIRING"], true);
  const auto off = cloud().command({"set-feature", "COURSE_FIRING", "off"});
  ASSERT_EQ(off.exitCode, 0) << off.output;
  EXPECT_EQ(off.output, "COURSE_FIRING = off");
  // The terminal keeps the flags it was given with its session. renew() replaces that session, so
  // the flags are read again from cashier.session only after it.
  cashier.renew();
  const json flags = cashier.session["tenant"]["featureFlags"];
  EXPECT_EQ(flags["COURSE_FIRING"], false);
  EXPECT_EQ(flags["SEAT_BILLING"], true);  // the others stay as they were

  // Here COURSE_FIRING is off, and the refused word stops at the argument check.
  const auto refused = cloud().command({"set-feature", "COURSE_FIRING", "maybe"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.output.find("set-feature expects on or off"), std::string::npos) << refused.output;
  // Switches the feature on again, which also shows that the change works in both directions: the
  // next renewal brings the flag back as true.
  ASSERT_EQ(cloud().command({"set-feature", "COURSE_FIRING", "on"}).exitCode, 0);
  cashier.renew();
  EXPECT_EQ(cashier.session["tenant"]["featureFlags"]["COURSE_FIRING"], true);
}

}  // namespace
}  // namespace pantrova::cloud::testing
