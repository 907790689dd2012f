#pragma once
// Wrong tries of a secret per caller: a device's PINs, a client address's
// pairing codes of one group (auth/limits.h). `maxFailures` within the window lock the caller out for the
// wait, then a fresh round of tries begins.
#include <chrono>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "auth/limits.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

using TimePoint = std::chrono::system_clock::time_point;

struct AttemptLimit {
  const char* table;      // columns: <keyColumn>, failures, window_start, locked_until
  const char* keyColumn;
  int maxFailures;
  std::chrono::seconds window;
  std::chrono::seconds wait;
  const char* refusal;    // the RATE_LIMITED message
};

inline constexpr AttemptLimit kWrongPins{"auth_pin_attempts", "device_id", kMaxWrongPins, kWrongPinWindow,
                                         kWrongPinWait, "Too many wrong PINs. Please wait and try again."};
inline constexpr AttemptLimit kWrongPairingCodes{
    "auth_pairing_code_attempts", "attempt_key", kMaxWrongPairingCodes, kWrongPairingCodeWindow,
    kWrongPairingCodeWait, "Too many wrong pairing codes from this network. Please wait and try again."};

// The key of a pairing-code try: the client address and the group of the code typed.
std::string pairingAttemptKey(const std::string& clientAddress, const nlohmann::json& body);

// Whole seconds the caller must still wait; 0 when it may try.
int secondsToWait(store::Transaction& tx, const AttemptLimit& limit, const std::string& key, TimePoint now);
// Counts a wrong try; gives the wait it starts (0 while tries remain).
int recordWrongAttempt(store::Transaction& tx, const AttemptLimit& limit, const std::string& key, TimePoint now);

// Guesses are checked one at a time: the wait, the check and the count of a
// miss form one step, so parallel guesses can neither slip past the limit nor
// undo its wait. Held from the wait's check until the miss is counted.
[[nodiscard]] std::unique_lock<std::mutex> guessingTurn();

// RATE_LIMITED (429) with details.retryAfterSec.
[[noreturn]] void throwRateLimited(const AttemptLimit& limit, int retryAfterSec);

}  // namespace pantrova::cloud::auth
