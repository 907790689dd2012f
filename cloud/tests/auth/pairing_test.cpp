/*
 * Pairs devices with the cloud over HTTP and checks what a good code yields, why a bad one is
 * refused and what unpairing takes away. The codes come from the cloud process itself, and a code
 * is spent by the first pairing that succeeds, so each pairing fetches a new one. Expected names
 * and IDs are read from the demo seed instead of being written out here.
 */
#include <set>

#include <gtest/gtest.h>

#include "support/shared_cloud.h"
#include "support/demo_seed.h"
#include "support/http_client.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {
namespace {

class Pairing : public SharedCloud {
 protected:
  // Takes the whole body, so that a test can leave out the code or send a malformed one.
  HttpResult pair(const nlohmann::json& body) {
    return http_.request("POST", "/api/v1/auth/devices/pair", body);
  }
  HttpClient http_{cloud().port()};
};

TEST_F(Pairing, GoodCodeGivesDeviceTokenTerminalAndOutlet) {
  auto answer = pair({{"code", cloud().pairCode()}, {"deviceName", "Front desk"}, {"platform", "linux"}});
  ASSERT_EQ(answer.status, 201) << answer.text;
  // At 6 bits per character, 256 bits need 43 characters (42 would carry only 252).
  EXPECT_GE(answer.body["deviceToken"].get<std::string>().size(), 43u);  // 256 bits
  EXPECT_EQ(answer.body["outlet"]["id"], demoSeed()["outlets"][0]["id"]);
  EXPECT_FALSE(answer.body["outlet"]["outletName"].get<std::string>().empty());
  EXPECT_FALSE(answer.body["terminal"]["id"].get<std::string>().empty());
  EXPECT_EQ(answer.body["tenantName"], demoSeed()["tenants"][0]["name"]);
}

TEST_F(Pairing, TheDeviceNameKeepsItsFirst60Characters) {
  // 60 characters but 180 bytes in UTF-8. A limit counted in bytes would shorten this name, so the
  // case that keeps all 60 tells the two ways of counting apart.
  std::string devanagari60;
  for (int i = 0; i < 60; ++i) devanagari60 += "\u0915";  // क, three bytes each
  // substr counts bytes, hence the factor 3: 59 * 3 = 177 bytes are 59 whole characters, which
  // with the leading "x" make the 60 that are kept of 61.
  struct Case {
    const char* name;
    std::string deviceName;
    std::string kept;
  } cases[] = {
      {"a short name in Devanagari", "a" + devanagari60.substr(0, 30 * 3), "a" + devanagari60.substr(0, 30 * 3)},
      {"60 characters", devanagari60, devanagari60},
      {"61 characters", "x" + devanagari60, "x" + devanagari60.substr(0, 59 * 3)},
  };
  // Pairing may hand out a terminal that the seed already named, and that name says nothing about
  // the device name. Those answers are told apart by their IDs.
  std::set<std::string> seedTerminals;
  for (const auto& terminal : demoSeed()["outlets"][0]["terminals"]) seedTerminals.insert(terminal["id"]);
  int named = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = pair({{"code", cloud().pairCode()}, {"deviceName", c.deviceName}});
    ASSERT_EQ(answer.status, 201) << answer.text;
    // Once the outlet's own terminals are taken, a new one is named after the device.
    if (!seedTerminals.contains(answer.body["terminal"]["id"].get<std::string>())) {
      EXPECT_EQ(answer.body["terminal"]["name"], c.kept);
      ++named;
    }
  }
  // Without this the test would pass even if each pairing had taken a seeded terminal and no name
  // had been compared.
  EXPECT_GT(named, 0) << "no new terminal was named";
}

TEST_F(Pairing, RefusedCodesSayWhy) {
  // The code is spent by a pairing that succeeds, which sets up the reused-code case.
  auto used = cloud().pairCode();
  ASSERT_EQ(pair({{"code", used}}).status, 201);
  // A validity of 0 makes the code expire at once, so the test need not wait.
  auto expired = cloud().pairCode({"--valid-for", "0"});
  // The first three codes have the right form and fail on lookup, each with its own error; the
  // last three fail on their form alone.
  struct Case {
    const char* name;
    nlohmann::json body;
    int status;
    const char* code;
  } cases[] = {
      {"reused code", {{"code", used}}, 400, "PAIRING_CODE_USED"},
      {"expired code", {{"code", expired}}, 400, "PAIRING_CODE_EXPIRED"},
      {"unknown code", {{"code", "ZZZZZ9"}}, 400, "PAIRING_CODE_INVALID"},
      {"too short", {{"code", "AB12"}}, 400, "VALIDATION_FAILED"},
      {"lower case or symbols", {{"code", "ab-12c"}}, 400, "VALIDATION_FAILED"},
      {"no code", nlohmann::json::object(), 400, "VALIDATION_FAILED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = pair(c.body);
    EXPECT_EQ(answer.status, c.status) << answer.text;
    EXPECT_EQ(answer.errorCode(), c.code);
    // Each refusal must also carry a message and a request ID, whatever its code.
    EXPECT_FALSE(answer.body["error"]["message"].get<std::string>().empty());
    EXPECT_FALSE(answer.body["error"]["requestId"].get<std::string>().empty());
  }
}

TEST_F(Pairing, CodesAreSixCapitalsOrDigitsAndEachOneIsFresh) {
  auto first = cloud().pairCode(), second = cloud().pairCode();
  for (const auto& code : {first, second}) {
    ASSERT_EQ(code.size(), 6u) << code;
    for (char c : code) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << code;
  }
  EXPECT_NE(first, second);
}

TEST_F(Pairing, UnpairedDeviceIsRefusedEverywhere) {
  // Signs in first, so that there is both a device token and a running session to lose.
  SignedInTerminal terminal(cloud());
  ASSERT_EQ(terminal.post("/auth/devices/unpair").status, 204);
  // The old device token is tried for a new sign-in and then with the session that was open; both
  // must report the device, not the PIN or the access token.
  auto signIn = http_.request("POST", "/api/v1/auth/pin-login", {{"pin", kCashierPin}},
                              {{"X-Device-Token", terminal.deviceToken}});
  EXPECT_EQ(signIn.errorCode(), "DEVICE_NOT_PAIRED");
  auto bootstrap = terminal.get("/bootstrap");
  EXPECT_EQ(bootstrap.status, 401);
  EXPECT_EQ(bootstrap.errorCode(), "DEVICE_NOT_PAIRED");
}

}  // namespace
}  // namespace pantrova::cloud::testing
