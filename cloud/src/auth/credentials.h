#pragma once
// Who is calling: the paired device of an X-Device-Token and the staff
// session of an access token. Failures are the ApiErrors the counter acts on.
#include <optional>
#include <string>

#include "kernel/call.h"
#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

// DEVICE_NOT_PAIRED (401) for a missing, unknown or unpaired device token.
kernel::Device authenticateDevice(store::Transaction& tx, const std::optional<std::string>& deviceToken);

// UNAUTHORIZED (401) unless `authorization` is "Bearer <token>" of a live
// session of this device.
kernel::Staff authenticateStaff(store::Transaction& tx, const kernel::Device& device,
                             const std::optional<std::string>& authorization, kernel::TimePoint now);

// For the live socket, which carries only the access token.
struct LiveIdentity {
  kernel::Device device;
  kernel::Staff staff;
};
std::optional<LiveIdentity> authenticateAccessToken(store::Transaction& tx, const std::string& accessToken,
                                                    kernel::TimePoint now);

// FORBIDDEN (403) when the X-Outlet-Id names another outlet than the device's.
void checkOutlet(const kernel::Device& device, const std::optional<std::string>& outletHeader);

}  // namespace pantrova::cloud::auth
