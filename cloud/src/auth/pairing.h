#pragma once
// Pairing a counter with an outlet: single-use codes of 6 characters valid
// for 10 minutes (stored as hashes), exchanged once for a device token.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/limits.h"
#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

// The outlet the command line means when it names none: the first by id.
std::string defaultOutlet(store::Transaction& tx);

struct PairingCodeRequest {
  std::optional<std::string> outletId;    // none: the first outlet
  std::optional<std::string> terminalId;  // none: chosen at pairing
  std::chrono::seconds validFor = kPairingCodeLifetime;
};
std::string createPairingCode(store::Transaction& tx, const PairingCodeRequest& request, kernel::TimePoint now);

// Redeems a code for a device: {deviceToken, terminal, outlet, tenantName}.
nlohmann::json pairDevice(store::Transaction& tx, const nlohmann::json& body, kernel::TimePoint now);

// Unpairs the device and ends its sessions.
void unpairDevice(store::Transaction& tx, const std::string& deviceId, kernel::TimePoint now);

}  // namespace pantrova::cloud::auth
