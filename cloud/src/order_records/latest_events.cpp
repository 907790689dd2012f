/*
 * Keeps a call's outbox down to one event per type and record by removing the earlier one and
 * appending the new one at the end.
 */
#include "order_records/latest_events.h"

#include <algorithm>

namespace pantrova::cloud::orders {

// Events A, B, A leave B, A. The payload must hold idKey, and the removal has to run before the
// payload is moved into emit.
void emitLatest(kernel::Call& call, const std::string& type, nlohmann::json payload, const std::string& idKey) {
  const auto sameRecord = [&](const kernel::Call::Event& event) {
    return event.type == type && event.payload.is_object() && event.payload.contains(idKey) &&
           event.payload.at(idKey) == payload.at(idKey);
  };
  call.outbox.erase(std::remove_if(call.outbox.begin(), call.outbox.end(), sameRecord), call.outbox.end());
  call.emit(type, std::move(payload));
}

}  // namespace pantrova::cloud::orders
