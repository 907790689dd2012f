#pragma once
// Staff sessions on a device: an access token (short) and a refresh token
// that rotates at every renewal; both stored only as hashes.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::auth {

struct IssuedSession {
  std::string sessionId;
  std::string userId;
  std::string accessToken;
  std::string refreshToken;
  std::chrono::system_clock::time_point accessExpiresAt;
};

IssuedSession startSession(store::Transaction& tx, const kernel::Device& device, const std::string& userId,
                           const kernel::Call& call);
// New tokens for a valid refresh token of this device. A refresh token that
// was already rotated away ends its session (it may have been copied).
struct Rotation {
  std::optional<IssuedSession> renewed;
  std::optional<std::string> endedSessionId;  // the session a replayed token ended
};
Rotation rotateSession(store::Transaction& tx, const kernel::Device& device, const std::string& refreshToken,
                       const kernel::Call& call);
// The id of the session it ended, if the token was a live one of this device.
std::optional<std::string> endSessionOfRefreshToken(store::Transaction& tx, const kernel::Device& device,
                                                    const std::string& refreshToken, kernel::TimePoint now);
void endSession(store::Transaction& tx, const std::string& sessionId, kernel::TimePoint now);
void endSessionsOfDevice(store::Transaction& tx, const std::string& deviceId, kernel::TimePoint now);

// The session response: tokens, user, tenant flags, permissions, outlets.
nlohmann::json sessionResponse(store::Transaction& tx, const kernel::Device& device, const kernel::Staff& staff,
                               const IssuedSession& session);

}  // namespace pantrova::cloud::auth
