// The adapters' unicast addresses from GetAdaptersAddresses. Link with iphlpapi
// and ws2_32 (inet_ntop).
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>

#include <optional>
#include <vector>

#include "pantrova/platform/lan_addresses.h"

namespace pantrova::platform {

namespace {

constexpr ULONG kFirstBufferBytes = 15000;
// The skipped kinds are not read below, so leaving them out keeps the listing smaller.
constexpr ULONG kListFlags =
    GAA_FLAG_INCLUDE_PREFIX | GAA_FLAG_SKIP_DNS_SERVER | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_ANYCAST;

// The listing in an 8-byte aligned buffer, grown while Windows says it is too small.
std::optional<std::vector<ULONGLONG>> adapterListing() {
  ULONG bytes = kFirstBufferBytes;
  for (;;) {
    // Rounded up to whole 8-byte units: 15000 bytes give 1875 elements, while 15001 would give
    // 1876.
    std::vector<ULONGLONG> buffer((bytes + sizeof(ULONGLONG) - 1) / sizeof(ULONGLONG));
    ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG));
    const ULONG result = GetAdaptersAddresses(AF_UNSPEC, kListFlags, nullptr,
                                              reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    // The entries point to each other inside this buffer. Returning moves the vector, which keeps
    // its storage in place; a copy would still point into the old one.
    if (result == NO_ERROR) return buffer;
    if (result != ERROR_BUFFER_OVERFLOW) return std::nullopt;
    // Doubling, 15000 to 30000 to 60000, leaves room for adapters that appear between two calls.
    bytes *= 2;
  }
}

// None for families other than IPv4 and IPv6. The scope of an IPv6 address is dropped, so a
// link-local one appears as plain fe80::1.
std::optional<AdapterAddress> addressOf(const SOCKADDR* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    if (inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text) == nullptr) return std::nullopt;
    return AdapterAddress{AdapterAddress::Family::IPv4, text};
  }
  if (address->sa_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    if (inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text) == nullptr) return std::nullopt;
    return AdapterAddress{AdapterAddress::Family::IPv6, text};
  }
  return std::nullopt;
}

}  // namespace

std::vector<AdapterAddress> adapterAddresses() {
  // Must stay alive through both loops, since every adapter and address below lies inside it.
  const auto listing = adapterListing();
  // A failed listing looks to the caller like a machine without addresses.
  if (!listing) return {};
  std::vector<AdapterAddress> found;
  for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(listing->data()); adapter != nullptr;
       adapter = adapter->Next) {
    // One adapter can carry several addresses, each becoming an entry of its own.
    for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr; unicast = unicast->Next) {
      if (unicast->Address.lpSockaddr == nullptr) continue;
      if (auto address = addressOf(unicast->Address.lpSockaddr)) found.push_back(std::move(*address));
    }
  }
  return found;
}

}  // namespace pantrova::platform
