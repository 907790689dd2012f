/*
 * Counts wrong tries per key in the table an AttemptLimit names, and turns too many of them into a
 * wait. A caller takes guessingTurn, asks secondsToWait, checks the secret, and calls
 * recordWrongAttempt on a miss, all before letting go of the lock. Times are stored as epoch
 * milliseconds, while waits are handed out in whole seconds.
 */
#include "auth/wrong_attempts.h"

#include "http/api_error.h"
#include "kernel/time_text.h"

namespace pantrova::cloud::auth {
namespace {

// Table and column names come from the constants above, never from input.
std::string sql(const AttemptLimit& limit, const std::string& text) {
  // SQL parameters cannot stand for table or column names, so %T and %K are replaced in the text;
  // any other % is copied as it is.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'T' || text[i + 1] == 'K')) {
      out += text[i + 1] == 'T' ? limit.table : limit.keyColumn;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::int64_t millisOf(std::chrono::seconds duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

}  // namespace

std::string pairingAttemptKey(const std::string& clientAddress, const nlohmann::json& body) {
  const auto code = body.is_object() ? body.find("code") : body.end();
  // A missing or non-text code counts as empty, so such tries from one address share a key.
  const std::string typed = code != body.end() && code->is_string() ? code->get<std::string>() : std::string();
  return clientAddress + " " + typed.substr(0, kPairingCodeGroupLength);
}

int secondsToWait(store::Transaction& tx, const AttemptLimit& limit, const std::string& key, TimePoint now) {
  auto& query = tx.prepare(sql(limit, "SELECT locked_until FROM %T WHERE %K = ?"));
  query.bind(1, key);
  if (!query.step()) return 0;
  auto remaining = query.integer(0) - kernel::epochMillis(now);
  // Rounds up, so a caller is never told 0 while time remains: 1 ms gives 1 second, 1500 ms gives
  // 2.
  return remaining > 0 ? static_cast<int>((remaining + 999) / 1000) : 0;
}

int recordWrongAttempt(store::Transaction& tx, const AttemptLimit& limit, const std::string& key, TimePoint now) {
  auto nowMs = kernel::epochMillis(now);
  std::int64_t failures = 0, windowStart = nowMs;
  auto& query = tx.prepare(sql(limit, "SELECT failures, window_start FROM %T WHERE %K = ?"));
  query.bind(1, key);
  // A row whose window has run out is ignored, and counting restarts at this try.
  if (query.step() && nowMs - query.integer(1) < millisOf(limit.window)) {
    failures = query.integer(0);
    windowStart = query.integer(1);
  }
  ++failures;
  // Below the limit this 0 overwrites the stored wait, so secondsToWait must have been checked
  // first.
  std::int64_t lockedUntil = 0;
  if (failures >= limit.maxFailures) {
    lockedUntil = nowMs + millisOf(limit.wait);
    failures = 0;  // a fresh round of tries after the wait
    // The new window opens when the wait ends, so the wait itself uses up none of it.
    windowStart = lockedUntil;
  }
  tx.prepare(sql(limit,
                 "INSERT INTO %T (%K, failures, window_start, locked_until) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT(%K) DO UPDATE SET failures = excluded.failures, "
                 "window_start = excluded.window_start, locked_until = excluded.locked_until"))
      .bind(1, key)
      .bind(2, failures)
      .bind(3, windowStart)
      .bind(4, lockedUntil)
      .run();
  return lockedUntil ? static_cast<int>(limit.wait.count()) : 0;
}

std::unique_lock<std::mutex> guessingTurn() {
  // One mutex serves the whole process, whatever the key or limit. The returned lock owns it and
  // frees it on destruction.
  static std::mutex turns;
  return std::unique_lock(turns);
}

void throwRateLimited(const AttemptLimit& limit, int retryAfterSec) {
  throw http::ApiError(429, "RATE_LIMITED", limit.refusal, {{"retryAfterSec", retryAfterSec}});
}

}  // namespace pantrova::cloud::auth
