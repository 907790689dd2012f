/*
 * Limits PIN guessing with one row per device that holds the misses in the current window, the
 * window's start and the end of any wait. secondsToWait only reads the row, recordWrongPin
 * rewrites it and clearWrongPins deletes it. Callers have to ask secondsToWait first: a miss
 * recorded during a wait would overwrite the row with no lock.
 */
#include "auth/pin_attempts.h"

#include "app/time_text.h"
#include "auth/limits.h"
#include "http/api_error.h"

namespace pantrova::cloud::auth {
namespace {


std::int64_t millisOf(std::chrono::milliseconds duration) { return duration.count(); }

}  // namespace

int secondsToWait(store::Transaction& tx, const std::string& deviceId, TimePoint now) {
  auto& query = tx.prepare("SELECT locked_until FROM auth_pin_attempts WHERE device_id = ?");
  query.bind(1, deviceId);
  if (!query.step()) return 0;
  auto remaining = query.integer(0) - app::epochMillis(now);
  // Rounds up so a device is not told to retry too early: 1 ms left gives 1 second, 29001 ms gives
  // 30.
  return remaining > 0 ? static_cast<int>((remaining + 999) / 1000) : 0;
}

int recordWrongPin(store::Transaction& tx, const std::string& deviceId, TimePoint now) {
  auto nowMs = app::epochMillis(now);
  std::int64_t failures = 0, windowStart = nowMs;
  auto& query = tx.prepare("SELECT failures, window_start FROM auth_pin_attempts WHERE device_id = ?");
  query.bind(1, deviceId);
  // The window is fixed at its first miss and does not slide: a miss 4:59 later still counts with
  // it, one at 5:00 starts again from 1.
  if (query.step() && nowMs - query.integer(1) < millisOf(kWrongPinWindow)) {
    failures = query.integer(0);
    windowStart = query.integer(1);
  }
  ++failures;
  std::int64_t lockedUntil = 0;
  if (failures >= kMaxWrongPins) {
    lockedUntil = nowMs + millisOf(kWrongPinWait);
    failures = 0;  // a fresh round of tries after the wait
    // The next window is measured from the end of the wait, so the wait does not use up part of
    // it.
    windowStart = lockedUntil;
  }
  tx.prepare(
        "INSERT INTO auth_pin_attempts (device_id, failures, window_start, locked_until) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(device_id) DO UPDATE SET failures = excluded.failures, "
        "window_start = excluded.window_start, locked_until = excluded.locked_until")
      .bind(1, deviceId)
      .bind(2, failures)
      .bind(3, windowStart)
      .bind(4, lockedUntil)
      .run();
  return lockedUntil ? static_cast<int>(std::chrono::seconds(kWrongPinWait).count()) : 0;
}

void clearWrongPins(store::Transaction& tx, const std::string& deviceId) {
  tx.prepare("DELETE FROM auth_pin_attempts WHERE device_id = ?").bind(1, deviceId).run();
}

void throwRateLimited(int retryAfterSec) {
  throw http::ApiError(429, "RATE_LIMITED", "Too many wrong PINs. Please wait and try again.",
                       {{"retryAfterSec", retryAfterSec}});
}

}  // namespace pantrova::cloud::auth
