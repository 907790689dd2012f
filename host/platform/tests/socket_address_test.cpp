// Addresses as the hub, the print client and the virtual printer name them.
#include <gtest/gtest.h>

#include "pantrova/platform/socket_address.h"

namespace pantrova::platform {
namespace {

// Literals must come back in the same spelling, and a failed lookup must carry a reason.
// "999.1.1.1.1" has five parts and so is no IPv4 literal, and names under .invalid are reserved
// never to resolve.
TEST(SocketAddress, ResolvesLiteralsAndNamesToTheirFirstAddress) {
  const struct {
    const char* host;
    std::uint16_t port;
    const char* hostText;  // nullptr: the lookup fails in the resolver's words
    const char* text;
  } cases[] = {
      {"127.0.0.1", 9100, "127.0.0.1", "127.0.0.1:9100"},
      {"::1", 9100, "::1", "[::1]:9100"},
      {"999.1.1.1.1", 9100, nullptr, nullptr},
      {"printer.invalid", 9100, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const auto found = firstAddress(c.host, c.port);
    if (c.hostText == nullptr) {
      ASSERT_TRUE(std::holds_alternative<LookupFailed>(found));
      EXPECT_FALSE(std::get<LookupFailed>(found).reason.empty());
      // A failed lookup has no address to look at, so the checks below are skipped.
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<SocketAddress>(found));
    const auto& address = std::get<SocketAddress>(found);
    EXPECT_TRUE(address.isIp());
    EXPECT_EQ(address.port(), c.port);
    EXPECT_EQ(address.hostText(), c.hostText);
    EXPECT_EQ(address.text(), c.text);
  }
}

// Port 7070 must survive the trip into network byte order and back.
TEST(SocketAddress, EveryIpv4InterfaceIsTheAnyAddress) {
  const SocketAddress any = SocketAddress::everyIpv4Interface(7070);
  EXPECT_EQ(any.text(), "0.0.0.0:7070");
}

TEST(SocketAddress, AnEmptyOrOversizedAddressIsNoIpAddress) {
  // 200 bytes are more than the 128 a sockaddr_storage may take, so fromSystem copies nothing and
  // its result must answer like the default address beside it.
  const char tooLarge[200] = {};
  for (const SocketAddress& address : {SocketAddress(), SocketAddress::fromSystem(tooLarge, sizeof tooLarge)}) {
    EXPECT_FALSE(address.isIp());
    EXPECT_EQ(address.port(), 0);
    EXPECT_EQ(address.hostText(), "");
  }
}

}  // namespace
}  // namespace pantrova::platform
