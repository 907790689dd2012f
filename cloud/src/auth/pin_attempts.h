#pragma once
// Wrong PINs per device: after kMaxWrongPins within the window the device
// waits kWrongPinWait before any PIN is checked again.
#include <chrono>
#include <string>

#include "store/database.h"

namespace pantrova::cloud::auth {

using TimePoint = std::chrono::system_clock::time_point;

// Whole seconds the device must still wait; 0 when it may try.
int secondsToWait(store::Transaction& tx, const std::string& deviceId, TimePoint now);
// Counts a wrong PIN; gives the wait it starts (0 while tries remain).
int recordWrongPin(store::Transaction& tx, const std::string& deviceId, TimePoint now);
void clearWrongPins(store::Transaction& tx, const std::string& deviceId);

// RATE_LIMITED with details.retryAfterSec.
[[noreturn]] void throwRateLimited(int retryAfterSec);

}  // namespace pantrova::cloud::auth
