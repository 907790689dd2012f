/*
 * Tests signing in and what a session is good for: PIN or card, the limit on wrong PINs, renewing,
 * signing out and the credentials of a staff call. Wrong PINs are counted per device, so tests
 * that miss on purpose pair a new one and do not hold up the others. Renewing swaps both tokens
 * for new ones, and a refresh token works on its own device and once. Most tests use the fixture's
 * service; the one on expiry starts its own with a lifetime of one second.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/shared_cloud.h"
#include "support/demo_seed.h"
#include "support/http_client.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {
namespace {

class Sessions : public SharedCloud {
 protected:

  // A freshly paired device (its own wrong-PIN count).
  std::string pairedDevice() { return pairDevice(cloud(), http_)["deviceToken"]; }
  // Passes the device token with each call, so one client can play several devices in a test.
  HttpResult signIn(const std::string& deviceToken, const nlohmann::json& body) {
    return http_.request("POST", "/api/v1/auth/pin-login", body, {{"X-Device-Token", deviceToken}});
  }
  // Calls the endpoint directly and leaves a SignedInTerminal's own tokens as they were. That is
  // how a test can send a token again after it has been replaced.
  HttpResult refresh(const std::string& deviceToken, const std::string& refreshToken) {
    return http_.request("POST", "/api/v1/auth/refresh", {{"client", "native"}, {"refreshToken", refreshToken}},
                         {{"X-Device-Token", deviceToken}});
  }

  HttpClient http_{cloud().port()};
};

// Where in the answer a PIN or its hash shows: a member named for it, or the
// PIN itself as a value. Tokens are random text and may hold the letters "pin".
std::string pinTrace(const nlohmann::json& value, const std::string& pin, const std::string& at = "$") {
  // With an empty pin, as for a card sign-in, values are not compared, or any empty string in the
  // answer would count as a find. Member names are still checked. For the PIN 1234,
  // {"a":["x","1234"]} gives "$.a[1]", and {"user":{"pinHash":"x"}} gives "$.user.pinHash".
  if (value.is_string()) return !pin.empty() && value.get<std::string>() == pin ? at : "";
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      std::string lower = key;
      // Lower case, so that "pinHash", "PIN" and "userPin" are all found. The unsigned char
      // parameter is needed because tolower is undefined for negative values, which a plain char
      // can have.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (lower.find("pin") != std::string::npos) return at + "." + key;
      if (auto found = pinTrace(member, pin, at + "." + key); !found.empty()) return found;
    }
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (auto found = pinTrace(value[i], pin, at + "[" + std::to_string(i) + "]"); !found.empty()) return found;
    }
  }
  // An empty path means no trace; the callers in the loops above go on to the next member when
  // they get it.
  return "";
}

TEST_F(Sessions, SignInByPinOrCardGivesTheSessionOfThatPerson) {
  struct Case {
    const char* name;
    nlohmann::json body;
    const char* roleName;
    bool canApprove;
  } cases[] = {
      {"cashier PIN", {{"pin", kCashierPin}}, "Cashier", false},
      {"manager PIN", {{"pin", kManagerPin}}, "Manager", true},
      {"manager card", {{"rfidUid", demoStaffWithRole("Manager")["cardId"]}}, "Manager", true},
  };
  auto device = pairedDevice();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = signIn(device, c.body);
    ASSERT_EQ(answer.status, 200) << answer.text;
    const auto& s = answer.body;
    EXPECT_EQ(s["user"]["name"], demoStaffWithRole(c.roleName)["name"]);
    EXPECT_EQ(s["user"]["roleName"], c.roleName);
    EXPECT_EQ(s["user"]["isOwner"], false);
    auto permissions = s["permissions"].get<std::vector<std::string>>();
    // Comparing the count with 1 or 0 also catches a permission that is listed twice.
    EXPECT_EQ(std::count(permissions.begin(), permissions.end(), "CAN_APPROVE_EXCEPTIONS"), c.canApprove ? 1 : 0);
    EXPECT_TRUE(s["tenant"]["featureFlags"].is_object());
    EXPECT_EQ(s["activeOutletId"], demoSeed()["outlets"][0]["id"]);
    EXPECT_TRUE(s["terminalId"].is_string());
    EXPECT_EQ(s["outlets"].size(), 1u);
    EXPECT_TRUE(s["maxDiscountPct"].is_number());
    EXPECT_TRUE(s["accessTokenExpiresAt"].is_string());
    EXPECT_NE(s["accessToken"], s["refreshToken"]);
    // A card row has no "pin" member, so an empty string is passed and the search goes by member
    // names alone.
    EXPECT_EQ(pinTrace(s, c.body.value("pin", "")), "") << "no PIN or hash in the session";
  }
}

TEST_F(Sessions, WrongPinsAreCountedPerDeviceThenRateLimited) {
  auto device = pairedDevice();
  // Four misses are answered as plain wrong PINs; it is the fifth that starts the wait.
  for (int attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE(attempt);
    auto answer = signIn(device, {{"pin", "9999"}});
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.errorCode(), "INVALID_PIN");
  }
  auto fifth = signIn(device, {{"pin", "9999"}});
  EXPECT_EQ(fifth.errorCode(), "RATE_LIMITED");
  // Exactly 30, because this answer starts the wait. The next one is checked only for being above
  // 0, as some of the time may have passed by then.
  EXPECT_EQ(fifth.body["error"]["details"]["retryAfterSec"], 30);
  // While the wait lasts even the right PIN is refused, with the time left.
  auto right = signIn(device, {{"pin", kCashierPin}});
  EXPECT_EQ(right.errorCode(), "RATE_LIMITED");
  EXPECT_GT(right.body["error"]["details"]["retryAfterSec"].get<int>(), 0);
  // Another device is not held up.
  EXPECT_EQ(signIn(pairedDevice(), {{"pin", kCashierPin}}).status, 200);
}

TEST_F(Sessions, ARightPinInBetweenDoesNotForgiveTheMisses) {
  // Otherwise anyone who knows their own PIN could guess a manager's without end.
  auto device = pairedDevice();
  // Four misses, a right PIN, then one more miss. If the right PIN set the count back, the last
  // would be miss number one and give INVALID_PIN; RATE_LIMITED shows it was the fifth.
  for (int attempt = 1; attempt <= 4; ++attempt) EXPECT_EQ(signIn(device, {{"pin", "9999"}}).errorCode(), "INVALID_PIN");
  EXPECT_EQ(signIn(device, {{"pin", kCashierPin}}).status, 200);
  EXPECT_EQ(signIn(device, {{"pin", "9999"}}).errorCode(), "RATE_LIMITED");
}

TEST_F(Sessions, ParallelGuessesCountAgainstTheSameLimit) {
  auto device = pairedDevice();
  // More guesses than the limit allows, sent at the same time. Whatever order they arrive in, four
  // may be answered as wrong and the other eight must be limited; a count that was read and
  // written in separate steps would let more through.
  constexpr int kGuesses = 12;
  std::vector<std::thread> guessers;
  // Sized before the threads start, so each writes to its own element and the vector does not grow
  // under them. No lock is needed.
  std::vector<std::string> codes(kGuesses);
  for (int i = 0; i < kGuesses; ++i) {
    guessers.emplace_back([&, i] {
      // Each thread has its own client, so the guesses really run side by side and do not share a
      // connection object.
      HttpClient own(cloud().port());
      codes[i] = own.request("POST", "/api/v1/auth/pin-login", {{"pin", "9999"}}, {{"X-Device-Token", device}})
                     .errorCode();
    });
  }
  // All threads must have ended before the codes are counted, and a thread that is still joinable
  // when destroyed ends the program.
  for (auto& guesser : guessers) guesser.join();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "INVALID_PIN"), 4);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "RATE_LIMITED"), kGuesses - 4);
  EXPECT_EQ(signIn(device, {{"pin", kCashierPin}}).errorCode(), "RATE_LIMITED") << "the wait still holds";
}

TEST_F(Sessions, MalformedSignInsAreRefusedBeforeAnyCheck) {
  auto device = pairedDevice();
  // Too short, too long, a letter among the digits, and neither PIN nor card. Being five in a row
  // with the card below, they would reach the limit if they counted as misses.
  for (const auto& body : {nlohmann::json{{"pin", "123"}}, nlohmann::json{{"pin", "12345"}},
                           nlohmann::json{{"pin", "12a4"}}, nlohmann::json::object()}) {
    SCOPED_TRACE(body.dump());
    EXPECT_EQ(signIn(device, body).errorCode(), "VALIDATION_FAILED");
  }
  // A card text has no fixed form to fail, so an unknown one is answered like a wrong PIN.
  EXPECT_EQ(signIn(device, {{"rfidUid", "NOT-A-CARD"}}).errorCode(), "INVALID_PIN");
}

TEST_F(Sessions, RefreshRotatesAndRefusesTheOldTokenAfterwards) {
  SignedInTerminal terminal(cloud());
  auto first = refresh(terminal.deviceToken, terminal.refreshToken);
  ASSERT_EQ(first.status, 200) << first.text;
  EXPECT_NE(first.body["refreshToken"], terminal.refreshToken);
  EXPECT_NE(first.body["accessToken"], terminal.accessToken);
  EXPECT_EQ(first.body["user"]["name"], demoStaffWithRole("Cashier")["name"]);

  // The terminal object still holds the token it signed in with, which the refresh above has
  // replaced.
  auto reused = refresh(terminal.deviceToken, terminal.refreshToken);
  EXPECT_EQ(reused.status, 401);
  EXPECT_EQ(reused.errorCode(), "UNAUTHORIZED");
  // Replaying a rotated token ends the session: the newest one is refused too.
  EXPECT_EQ(refresh(terminal.deviceToken, first.body["refreshToken"]).status, 401);
}

TEST_F(Sessions, RefreshTokenOnlyWorksOnItsOwnDevice) {
  SignedInTerminal terminal(cloud());
  // The wrong device is tried first. The refusal must neither use up the token nor end the
  // session, or the refresh on its own device after it would fail.
  EXPECT_EQ(refresh(pairedDevice(), terminal.refreshToken).status, 401);
  EXPECT_EQ(refresh(terminal.deviceToken, terminal.refreshToken).status, 200);
}

TEST_F(Sessions, LogoutEndsTheSession) {
  SignedInTerminal terminal(cloud());
  // The logout goes by the refresh token in the body, and the check after it shows that this token
  // no longer renews anything.
  ASSERT_EQ(terminal.post("/auth/logout", {{"refreshToken", terminal.refreshToken}}).status, 204);
  EXPECT_EQ(refresh(terminal.deviceToken, terminal.refreshToken).status, 401);
  EXPECT_EQ(terminal.post("/auth/logout", nlohmann::json::object()).status, 204) << "an empty body is fine";
}

TEST_F(Sessions, StaffCallsCheckEveryCredential) {
  SignedInTerminal terminal(cloud());
  SignedInTerminal other(cloud());
  struct Case {
    const char* name;
    Headers headers;
    int status;
    const char* code;
  } cases[] = {
      {"all good", {}, 200, ""},
      {"no access token", {{"Authorization", ""}}, 401, "UNAUTHORIZED"},
      {"garbage access token", {{"Authorization", "Bearer nope"}}, 401, "UNAUTHORIZED"},
      {"another device's session", {{"Authorization", "Bearer " + other.accessToken}}, 401, "UNAUTHORIZED"},
      {"no device token", {{"X-Device-Token", ""}}, 401, "DEVICE_NOT_PAIRED"},
      {"another outlet", {{"X-Outlet-Id", "outlet-somewhere-else"}}, 403, "FORBIDDEN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = terminal.call("GET", "/outlet", nullptr, c.headers);
    EXPECT_EQ(answer.status, c.status) << answer.text;
    EXPECT_EQ(answer.errorCode(), c.code);
  }
}

TEST(ShortAccessTokens, ExpiredAccessTokenGivesUnauthorizedAndRefreshRenewsIt) {
  // A service of its own, because a lifetime of one second would make the sessions of other tests
  // run out.
  CloudProcess cloud({"--access-token-ttl", "1"});
  SignedInTerminal terminal(cloud);
  HttpResult answer;
  auto deadline = std::chrono::steady_clock::now() + kWaitCeiling;
  // Asks again until the token is refused, instead of sleeping for a guessed time. The deadline
  // ends the loop if it is accepted for ever, and the check for 401 then fails.
  do {
    answer = terminal.get("/outlet");
  } while (answer.status == 200 && std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(answer.status, 401);
  EXPECT_EQ(answer.errorCode(), "UNAUTHORIZED");
  // The access token has expired but the refresh token has not, so the session goes on without a
  // new sign-in.
  ASSERT_NO_THROW(terminal.renew());
  EXPECT_EQ(terminal.get("/outlet").status, 200);
}

}  // namespace
}  // namespace pantrova::cloud::testing
