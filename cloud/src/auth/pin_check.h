#pragma once
// Who typed a PIN (or tapped a card) on the calling device: the wrong-PIN
// wait is checked first, the slow hashes are compared outside any
// transaction, and a miss is counted. Used by sign-in, manager approval and
// the time clock.
#include <string>

#include "auth/staff_directory.h"
#include "kernel/call.h"

namespace pantrova::cloud::auth {

// The staff member's user id; throws RATE_LIMITED or "INVALID_PIN" (400: a 401 would make the counter renew and send the PIN again).
std::string identifyOnDevice(kernel::Call& call, const SignInSecret& secret);

}  // namespace pantrova::cloud::auth
