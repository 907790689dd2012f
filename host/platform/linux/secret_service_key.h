#pragma once
// The secret protector's key in the desktop's Secret Service (the keyring),
// one item per data folder, the key as hex text. Kept there, a copy of the
// profile folder alone opens nothing.
#include <filesystem>
#include <string>
#include <string_view>

namespace pantrova::platform {

// Whether a session bus of this user is there to ask: the address the session
// gives, or the socket in its private runtime folder. Without one the Secret
// Service is not tried at all (no bus is started on the way, as GLib's
// autolaunch would).
bool sessionBusExpected();

struct ServiceLookup {
  enum class Status { Found, Missing, Unreachable };
  Status status = Status::Unreachable;
  std::string value;   // Found: the stored text
  std::string reason;  // Unreachable: the service's words
};

ServiceLookup lookupServiceKey(const std::filesystem::path& dataFolder);

// Stores (or replaces) the item; the service's words on failure, else empty.
std::string storeServiceKey(const std::filesystem::path& dataFolder, std::string_view value);

}  // namespace pantrova::platform
