#pragma once
#include <string>
#include <vector>

namespace pantrova::platform {

// One unicast address of a network adapter, as the system lists it.
struct AdapterAddress {
  enum class Family { IPv4, IPv6 };
  Family family;
  std::string text;  // dotted decimal for IPv4, the usual text form for IPv6
};

// Every unicast address of the computer's adapters, in the system's listing
// order (loopback and link-local ones included). Empty when the system cannot
// list them: no LAN is not a failure.
[[nodiscard]] std::vector<AdapterAddress> adapterAddresses();

}  // namespace pantrova::platform
