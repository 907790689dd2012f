/*
 * Checks how lanUrls turns a list of adapter addresses and a port into the URLs offered to
 * devices. Each table row pairs a listing with the exact URLs expected, in order, so a change in
 * grouping, filtering or collapsing shows up as a failed row. The calls take plain values and need
 * no network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pantrova/hub/hub_start.h"

namespace pantrova::hub {
namespace {

using Family = platform::AdapterAddress::Family;

platform::AdapterAddress v4(const char* text) { return {Family::IPv4, text}; }
platform::AdapterAddress v6(const char* text) { return {Family::IPv6, text}; }

TEST(LanUrls, KeepOrderAndDropWhatDevicesCannotReach) {
  const struct {
    const char* name;
    // Given in adapter order, which decides the order inside each group: 192.168 addresses, then
    // 10, then the rest.
    std::vector<platform::AdapterAddress> listing;
    std::vector<std::string> urls;
  } cases[] = {
      {"192.168 first, then 10, then the others",
       {v4("10.0.0.5"), v4("192.168.1.20"), v4("172.16.0.9")},
       {"http://192.168.1.20:7070", "http://10.0.0.5:7070", "http://172.16.0.9:7070"}},
      {"listing order kept within a group",
       {v4("172.16.0.9"), v4("10.9.0.1"), v4("192.168.5.1"), v4("10.1.0.1"), v4("192.168.0.7"), v4("8.8.4.4")},
       {"http://192.168.5.1:7070", "http://192.168.0.7:7070", "http://10.9.0.1:7070", "http://10.1.0.1:7070",
        "http://172.16.0.9:7070", "http://8.8.4.4:7070"}},
      {"only link-local and loopback", {v4("169.254.10.3"), v4("127.0.0.1"), v4("127.1.2.3")}, {}},
      {"no adapters at all", {}, {}},
      {"IPv6 is not offered", {v6("fe80::1"), v6("::1"), v6("2001:db8::5"), v4("10.0.0.2")}, {"http://10.0.0.2:7070"}},
      {"equal neighbours after sorting collapse",
       {v4("192.168.1.20"), v4("10.0.0.5"), v4("192.168.1.20"), v4("10.0.0.5")},
       {"http://192.168.1.20:7070", "http://10.0.0.5:7070"}},
      {"only the address just before is compared",
       {v4("172.16.0.9"), v4("8.8.8.8"), v4("172.16.0.9")},
       {"http://172.16.0.9:7070", "http://8.8.8.8:7070", "http://172.16.0.9:7070"}},
      {"prefixes are whole octets",
       {v4("100.64.0.1"), v4("192.169.0.1"), v4("10.0.0.1"), v4("1.127.0.1"), v4("169.25.0.1")},
       {"http://10.0.0.1:7070", "http://100.64.0.1:7070", "http://192.169.0.1:7070", "http://1.127.0.1:7070",
        "http://169.25.0.1:7070"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lanUrls(c.listing, 7070), c.urls);
  }
}

TEST(LanUrls, CarryTheGivenPort) {
  // Uses a port other than the table's 7070, so a fixed port in the result would fail here.
  EXPECT_EQ(lanUrls({v4("192.168.1.20")}, 49152), std::vector<std::string>{"http://192.168.1.20:49152"});
}

}  // namespace
}  // namespace pantrova::hub
