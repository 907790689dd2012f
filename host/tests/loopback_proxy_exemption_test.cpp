/*
 * These tests cover a function that adds the missing loopback names to a comma-separated exemption
 * list, and one that applies the result to the process's own proxy variables. The first is checked
 * as a plain text table, the second through a fixture that unsets the proxy variables before and
 * after each case. Without that, a proxy set in the shell that runs the tests would change the
 * outcome.
 */
#include "loopback_proxy_exemption.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pantrova::host {
namespace {

TEST(LoopbackProxyExemption, AddsWhatTheListLacks) {
  const struct {
    const char* noProxy;
    const char* expected;
  } cases[] = {
      {"", "localhost,127.0.0.1,::1"},
      {"corp.example", "corp.example,localhost,127.0.0.1,::1"},
      {" corp.example , ", "corp.example ,localhost,127.0.0.1,::1"},
      {"127.0.0.1,corp.example", "127.0.0.1,corp.example,localhost,::1"},
      {"localhost, 127.0.0.1 ,::1", "localhost, 127.0.0.1 ,::1"},
      {"127.0.0.10", "127.0.0.10,localhost,127.0.0.1,::1"},  // another host, not a prefix match
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.noProxy);
    EXPECT_EQ(withLoopbackExempt(c.noProxy), c.expected);
  }
}

// The environment is the process's own: each case sets and clears what it uses.
class ProxyEnvironment : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
      unsetenv(name);
    }
  }
  static std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // A null must not reach std::string, and the marker keeps an unset variable distinct from one
    // set to empty text.
    return value ? value : "(unset)";
  }
};

TEST_F(ProxyEnvironment, WithoutAProxyNothingChanges) {
  exemptLoopbackFromProxies();
  EXPECT_EQ(variable("no_proxy"), "(unset)");
  EXPECT_EQ(variable("NO_PROXY"), "(unset)");
}

TEST_F(ProxyEnvironment, BehindAProxyBothSpellingsExemptLoopback) {
  setenv("HTTPS_PROXY", "http://proxy.example:3128", 1);
  // Only the upper-case spelling is set, so the lower-case value expected below has to be derived
  // from it.
  setenv("NO_PROXY", "corp.example", 1);
  exemptLoopbackFromProxies();
  EXPECT_EQ(variable("no_proxy"), "corp.example,localhost,127.0.0.1,::1");
  EXPECT_EQ(variable("NO_PROXY"), "corp.example,localhost,127.0.0.1,::1");
  EXPECT_EQ(variable("HTTPS_PROXY"), "http://proxy.example:3128");
}

}  // namespace
}  // namespace pantrova::host
