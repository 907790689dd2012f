/*
 * Answers permission checks for staff and sends a call's collected events to its outlet.
 */
#include "kernel/call.h"

#include <algorithm>

#include "kernel/event_bus.h"

namespace pantrova::cloud::kernel {

bool Staff::has(const std::string& permission) const {
  return isOwner || std::find(permissions.begin(), permissions.end(), permission) != permissions.end();
}

void Call::publishOutbox() {
  // Stable, so emission order survives within both groups: A, B (ahead), C goes out as B, A, C.
  std::stable_partition(outbox.begin(), outbox.end(), [](const Event& event) { return event.ahead; });
  for (auto& event : outbox) services.events.publish(outletId, event.type, std::move(event.payload));
  outbox.clear();
}

}  // namespace pantrova::cloud::kernel
