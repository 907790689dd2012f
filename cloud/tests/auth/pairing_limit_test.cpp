// Guessing pairing codes: wrong codes are limited per client address and
// code group, so a guesser cannot lock out a counter on the same network.
#include <gtest/gtest.h>

#include "support/cloud_process.h"
#include "support/http_client.h"

namespace pantrova::cloud::testing {
namespace {

// The answer comes back unchecked, because most calls here expect a refusal.
HttpResult pair(HttpClient& client, const std::string& code) {
  return client.request("POST", "/api/v1/auth/devices/pair", {{"code", code}, {"deviceName", "Guess"}});
}

// Wrong codes that begin like none of `codes`: a group the right ones are not in.
std::string wrongGroup(const std::vector<std::string>& codes) {
  for (char first : std::string("ZYXW")) {
    const std::string group = {first, first};
    bool used = false;
    for (const auto& code : codes) used = used || code.rfind(group, 0) == 0;
    if (!used) return group;
  }
  return "QQ";
}

TEST(PairingLimit, FiveWrongCodesOfAGroupMakeItWaitButTheRightCodeStillPairs) {
  CloudProcess cloud;
  const std::string counterCode = cloud.pairCode();
  const std::string otherCode = cloud.pairCode();
  const std::string group = wrongGroup({counterCode, otherCode});
  HttpClient network(cloud.port(), "127.0.0.2");  // the guesser and the counter share this address
  for (int attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(pair(network, group + "ZZ0" + std::to_string(attempt)).errorCode(), "PAIRING_CODE_INVALID");
  }
  const auto fifth = pair(network, group + "ZZ05");
  EXPECT_EQ(fifth.status, 429) << fifth.text;
  EXPECT_EQ(fifth.errorCode(), "RATE_LIMITED");
  const int retryAfter = fifth.body["error"]["details"].value("retryAfterSec", 0);
  EXPECT_GT(retryAfter, 0);
  EXPECT_LE(retryAfter, 600);
  EXPECT_FALSE(fifth.body["error"]["message"].get<std::string>().empty());
  EXPECT_EQ(pair(network, group + "ZZ06").errorCode(), "RATE_LIMITED") << "no more guesses in that group";

  EXPECT_EQ(pair(network, counterCode).status, 201) << "the counter behind the same address pairs";

  HttpClient typist(cloud.port(), "127.0.0.3");
  for (int attempt = 0; attempt < 12; ++attempt) {
    EXPECT_EQ(pair(typist, "AB-1").errorCode(), "VALIDATION_FAILED") << "a malformed code is no guess";
  }
  HttpClient elsewhere(cloud.port(), "127.0.0.4");
  EXPECT_EQ(pair(elsewhere, group + "ZZ07").errorCode(), "PAIRING_CODE_INVALID") << "another address is not held";

  cloud.restart();
  HttpClient after(cloud.port(), "127.0.0.2");
  EXPECT_EQ(pair(after, group + "ZZ08").errorCode(), "RATE_LIMITED") << "the wait outlives a restart";
  EXPECT_EQ(pair(after, otherCode).status, 201);
}

}  // namespace
}  // namespace pantrova::cloud::testing
