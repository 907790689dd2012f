/*
 * Changes one outlet setting and leaves one approval request pending, then restarts the cloud
 * process and reads both back. The terminal object lives through the restart with the tokens it
 * already holds, so the calls after it show that the paired device, the access token and the
 * refresh token are still accepted.
 */
#include <gtest/gtest.h>

#include "support/cloud_process.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {
namespace {

TEST(Restart, PairingSessionsAndChangesSurviveARestart) {
  CloudProcess cloud;
  SignedInTerminal owner(cloud, kOwnerPin);
  auto outlet = owner.get("/outlet").body;
  // The update sends back the version just read from the outlet.
  ASSERT_EQ(owner.call("PUT", "/outlet/settings", {{"upiVpa", "after.restart@okaxis"}, {"version", outlet["version"]}})
                .status,
            200);
  auto approval = owner.post("/approvals", {{"action", "OPEN_DRAWER"}, {"entityType", "CASH_DRAWER"},
                                            {"summary", "Open the cash drawer without a sale"}});
  ASSERT_EQ(approval.status, 201);

  cloud.restart();
  const std::string seeded = std::string("seeded with ") + CloudProcess::kSeedFileName;
  ASSERT_NE(cloud.output().find(seeded), std::string::npos);
  // First and last position agree only when the message occurs once; the assertion before it rules
  // out that both are merely "not found".
  EXPECT_EQ(cloud.output().find(seeded), cloud.output().rfind(seeded)) << "seeded once";
  owner.reconnect(cloud);
  EXPECT_EQ(owner.get("/outlet").status, 200) << "the access token is still valid";
  ASSERT_NO_THROW(owner.renew()) << "and so is the refresh token";
  EXPECT_EQ(owner.get("/outlet").body["settings"]["upiVpa"], "after.restart@okaxis");
  EXPECT_EQ(owner.get("/approvals/" + approval.body["id"].get<std::string>()).body["approval"]["status"], "PENDING");
}

}  // namespace
}  // namespace pantrova::cloud::testing
