#include <algorithm>

#include "pantrova/hub/hub_start.h"

namespace pantrova::hub {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// Addresses on a device's own side of the router, as their text starts.
bool reachableFromLan(const platform::AdapterAddress& address) {
  return address.family == platform::AdapterAddress::Family::IPv4 && !startsWith(address.text, "127.") &&
         !startsWith(address.text, "169.254.");
}

// Home and shop routers hand out 192.168.x.x, larger networks 10.x.x.x.
int rank(const std::string& address) {
  if (startsWith(address, "192.168.")) return 0;
  if (startsWith(address, "10.")) return 1;
  return 2;
}

}  // namespace

std::vector<std::string> lanUrls(const std::vector<platform::AdapterAddress>& listing, std::uint16_t port) {
  std::vector<std::string> addresses;
  for (const auto& address : listing) {
    if (reachableFromLan(address)) addresses.push_back(address.text);
  }
  std::stable_sort(addresses.begin(), addresses.end(),
                   [](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  std::vector<std::string> urls;
  urls.reserve(addresses.size());
  for (const auto& address : addresses) urls.push_back("http://" + address + ":" + std::to_string(port));
  return urls;
}

}  // namespace pantrova::hub
