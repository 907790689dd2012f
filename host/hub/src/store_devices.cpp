/*
 * Tracks which peers have spoken to the hub lately and reports their number. noteDevice stamps a
 * peer's address with the monotonic clock, and the counting methods compare those stamps with the
 * present, all under the store's mutex.
 */
#include <string>

#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/hub_store_limits.h"

namespace pantrova::hub {
namespace {

bool isLoopback(std::string_view address) {
  if (address.rfind("::ffff:", 0) == 0) address.remove_prefix(7);  // IPv4-mapped IPv6
  return address.rfind("127.", 0) == 0 || address == "::1";
}

}  // namespace

void HubStore::noteDevice(std::string_view peerAddress) {
  if (isLoopback(peerAddress)) return;
  const auto now = clock_.monotonic();
  std::lock_guard lock(mutex_);
  auto [slot, added] = state_.devices.insert_or_assign(std::string(peerAddress), now);
  // A known peer only gets a new stamp, so the walk over the table is kept for new addresses.
  if (!added) return;
  // A new peer: forget the ones gone quiet, so the table stays as small as the LAN.
  for (auto device = state_.devices.begin(); device != state_.devices.end();) {
    device = now - device->second >= limits::kDeviceActiveFor ? state_.devices.erase(device) : std::next(device);
  }
}

std::size_t HubStore::activeDevices() const {
  std::lock_guard lock(mutex_);
  return activeDevicesLocked();
}

// The caller must hold mutex_. healthBody counts through this method because activeDevices would
// lock the mutex a second time.
std::size_t HubStore::activeDevicesLocked() const {
  const auto now = clock_.monotonic();
  std::size_t active = 0;
  for (const auto& [address, lastSeen] : state_.devices) {
    // An entry exactly kDeviceActiveFor old no longer counts, the same edge at which noteDevice
    // erases it.
    if (now - lastSeen < limits::kDeviceActiveFor) ++active;
  }
  return active;
}

std::string HubStore::healthBody() const {
  std::lock_guard lock(mutex_);
  return compactJson(Json{{"ok", true},
                          {"app", "pantrova-hub"},
                          {"outletId", state_.outletId},
                          {"ready", !state_.lanKey.empty()},
                          {"seq", state_.seq},
                          {"devices", activeDevicesLocked()}});
}

}  // namespace pantrova::hub
