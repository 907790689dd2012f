/*
 * Lists the IPv4 and IPv6 addresses of the machine's network interfaces as text. Loopback
 * addresses are not filtered out, and a failed query gives the same empty list as a machine
 * without addresses.
 */
#include "pantrova/platform/lan_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <optional>

namespace pantrova::platform {

namespace {

std::optional<AdapterAddress> addressOf(const sockaddr* address) {
  // INET6_ADDRSTRLEN is the longer of the two text limits, so the buffer serves both families.
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text) == nullptr) return std::nullopt;
    return AdapterAddress{AdapterAddress::Family::IPv4, text};
  }
  if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    // Only the address bytes are converted. A link-local address comes out as fe80::1, without the
    // interface it belongs to.
    if (inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text) == nullptr) return std::nullopt;
    return AdapterAddress{AdapterAddress::Family::IPv6, text};
  }
  return std::nullopt;  // link-layer entries and other families
}

}  // namespace

std::vector<AdapterAddress> adapterAddresses() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return {};
  std::vector<AdapterAddress> found;
  // The list has one entry per address, so an interface with both families appears more than once.
  for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr) continue;  // an interface without an address
    if (auto address = addressOf(entry->ifa_addr)) found.push_back(std::move(*address));
  }
  freeifaddrs(list);
  return found;
}

}  // namespace pantrova::platform
