/*
 * Clocks staff in and out with nothing but a paired device and a PIN. The test keeps one device
 * and goes through the states in order: in, the refusals, out, and in again. The refusals depend
 * on the captain being clocked in and the owner not.
 */
#include <gtest/gtest.h>

#include "support/cloud_process.h"
#include "support/demo_seed.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {
namespace {

TEST(TimeClock, StaffClockInAndOutWithTheirOwnPinWithoutSigningIn) {
  CloudProcess cloud;
  HttpClient http(cloud.port());
  auto device = pairDevice(cloud, http)["deviceToken"].get<std::string>();
  // Sends the device token but no access token; the PIN alone decides whose time is recorded.
  auto clock = [&](const char* direction, const char* pin) {
    return http.request("POST", std::string("/api/v1/staff/clock-") + direction, {{"pin", pin}},
                        {{"X-Device-Token", device}});
  };
  auto in = clock("in", kCaptainPin);
  ASSERT_EQ(in.status, 200) << in.text;
  EXPECT_EQ(in.body["userName"], demoStaffWithRole("Captain")["name"]);
  EXPECT_TRUE(in.body["clockInAt"].is_string());
  EXPECT_TRUE(in.body["minutes"].is_null());
  EXPECT_FALSE(in.body.contains("accessToken")) << "nobody is signed in";

  // Runs while the captain is clocked in. The owner's PIN is valid, so that refusal is about the
  // missing entry and not about the PIN.
  struct Case {
    const char* name;
    const char* direction;
    const char* pin;
    const char* code;
  } refused[] = {
      {"already in", "in", kCaptainPin, "ALREADY_CLOCKED_IN"},
      {"never clocked in", "out", kOwnerPin, "NOT_CLOCKED_IN"},
      {"wrong PIN", "in", "8080", "INVALID_PIN"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clock(c.direction, c.pin).errorCode(), c.code);
  }
  auto out = clock("out", kCaptainPin);
  ASSERT_EQ(out.status, 200) << out.text;
  // Clocking out follows within moments, and minutes are whole, so the entry counts 0; while it
  // was open the field was null.
  EXPECT_EQ(out.body["minutes"], 0);
  EXPECT_TRUE(out.body["clockOutAt"].is_string());
  EXPECT_EQ(clock("in", kCaptainPin).status, 200) << "a new entry after clocking out";
}

}  // namespace
}  // namespace pantrova::cloud::testing
