// Guessing pairing codes: wrong codes are limited per client address.
#include <gtest/gtest.h>

#include "support/cloud_process.h"
#include "support/http_client.h"

namespace pantrova::cloud::testing {
namespace {

// The answer comes back unchecked, because most calls here expect a refusal.
HttpResult pair(HttpClient& client, const std::string& code) {
  return client.request("POST", "/api/v1/auth/devices/pair", {{"code", code}, {"deviceName", "Guess"}});
}

TEST(PairingLimit, TenWrongCodesFromOneAddressMakeItWait) {
  CloudProcess cloud;
  // The second argument is the address the client connects from. Several loopback addresses let
  // one machine play several clients.
  HttpClient guesser(cloud.port(), "127.0.0.2");
  // ZZZZZ1 to ZZZZZ9 are well formed, six characters each, so they count as wrong codes. The tenth
  // wrong code is itself answered with the wait.
  for (int attempt = 1; attempt <= 9; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(pair(guesser, "ZZZZZ" + std::to_string(attempt)).errorCode(), "PAIRING_CODE_INVALID");
  }
  const auto tenth = pair(guesser, "ZZZZZ0");
  EXPECT_EQ(tenth.status, 429) << tenth.text;
  EXPECT_EQ(tenth.errorCode(), "RATE_LIMITED");
  const int retryAfter = tenth.body["error"]["details"].value("retryAfterSec", 0);
  EXPECT_GT(retryAfter, 0);
  EXPECT_LE(retryAfter, 600);
  EXPECT_FALSE(tenth.body["error"]["message"].get<std::string>().empty());

  const std::string good = cloud.pairCode();
  EXPECT_EQ(pair(guesser, good).errorCode(), "RATE_LIMITED") << "even a right code waits: no more guesses";

  // Comes after the limited client has tried the same code: the 201 shows that the refusal was
  // made without using it up.
  HttpClient admin(cloud.port(), "127.0.0.1");
  EXPECT_EQ(pair(admin, good).status, 201) << "another address pairs, and the code was not spent by the refusal";

  HttpClient typist(cloud.port(), "127.0.0.3");
  // Twelve tries are more than the ten that set off the wait, so the loop would end in
  // RATE_LIMITED if malformed codes were counted.
  for (int attempt = 0; attempt < 12; ++attempt) {
    EXPECT_EQ(pair(typist, "AB-1").errorCode(), "VALIDATION_FAILED") << "a malformed code is no guess";
  }

  cloud.restart();
  HttpClient after(cloud.port(), "127.0.0.2");
  EXPECT_EQ(pair(after, cloud.pairCode()).errorCode(), "RATE_LIMITED") << "the wait outlives a restart";
}

}  // namespace
}  // namespace pantrova::cloud::testing
