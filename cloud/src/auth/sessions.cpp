/*
 * Starts, renews and ends staff sessions, and builds the JSON answer for them. A session keeps one
 * row and one id for its whole life: renewal overwrites the hashes in that row and remembers the
 * refresh hash it replaced. The plain tokens exist just in the IssuedSession that startSession or
 * rotateSession returns, so sessionResponse must be given that value; it cannot be rebuilt from
 * the table. A filled ended_at stops any further renewal.
 */
#include "auth/sessions.h"

#include "auth/limits.h"
#include "auth/secrets.h"
#include "kernel/record_id.h"
#include "kernel/time_text.h"

namespace pantrova::cloud::auth {
namespace {

using nlohmann::json;

// Shared by start and renewal, which differ in whether the session id is new. Nothing is stored
// here; the caller must write the hashes.
IssuedSession freshTokens(std::string sessionId, std::string userId, const kernel::Call& call) {
  return {std::move(sessionId), std::move(userId), randomToken(), randomToken(),
          call.now + call.services.accessTokenTtl};
}

json tenantOf(store::Transaction& tx, const std::string& tenantId) {
  auto& query = tx.prepare("SELECT id, name, logo_url, feature_flags FROM auth_tenants WHERE id = ?");
  query.bind(1, tenantId);
  // A missing tenant row still gives an id and an empty flags object, so the session response can
  // be built.
  if (!query.step()) return {{"id", tenantId}, {"featureFlags", json::object()}};
  return {{"id", query.text(0)}, {"name", query.text(1)},
          {"logoUrl", query.isNull(2) ? json(nullptr) : json(query.text(2))},
          {"featureFlags", json::parse(query.text(3))}};
}

// An empty outlet_ids list means all outlets of the tenant. With outlets a, b and c, [] gives all
// three and ["a","c"] gives a and c. The tenant condition drops listed ids that belong elsewhere.
json outletsOf(store::Transaction& tx, const kernel::Staff& staff, const std::string& tenantId) {
  auto& query = tx.prepare(
      "SELECT o.id, json_extract(o.profile, '$.outletName') FROM tenant_outlets o, auth_staff s "
      "WHERE s.id = ? AND o.tenant_id = ? AND (json_array_length(s.outlet_ids) = 0 OR EXISTS "
      "(SELECT 1 FROM json_each(s.outlet_ids) WHERE value = o.id)) ORDER BY o.id");
  query.bind(1, staff.userId).bind(2, tenantId);
  json outlets = json::array();
  while (query.step()) outlets.push_back({{"id", query.text(0)}, {"outletName", query.text(1)}});
  return outlets;
}

}  // namespace

IssuedSession startSession(store::Transaction& tx, const kernel::Device& device, const std::string& userId,
                           const kernel::Call& call) {
  auto session = freshTokens(kernel::newRecordId(call.now), userId, call);
  tx.prepare(
        "INSERT INTO auth_sessions (id, device_id, user_id, access_hash, access_expires_at, refresh_hash, "
        "refresh_expires_at, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bind(1, session.sessionId)
      .bind(2, device.deviceId)
      .bind(3, userId)
      .bind(4, tokenHash(session.accessToken))
      .bind(5, kernel::epochMillis(session.accessExpiresAt))
      .bind(6, tokenHash(session.refreshToken))
      .bind(7, kernel::epochMillis(call.now + kRefreshTokenLifetime))
      .bind(8, kernel::epochMillis(call.now))
      .run();
  return session;
}

// There are three outcomes: new tokens, the id of a session ended by a replayed token, or neither
// when the token is unknown, expired, ended or from another device. For example, R1 is renewed to
// R2; if R1 comes again, it matches previous_refresh_hash and the session ends, so R2 stops
// working too.
Rotation rotateSession(store::Transaction& tx, const kernel::Device& device, const std::string& refreshToken,
                       const kernel::Call& call) {
  auto hash = tokenHash(refreshToken);
  // The replay test comes first because a replaced hash is gone from refresh_hash: the query
  // further down would find nothing and the replay would look like any unknown token.
  auto& reused = tx.prepare(
      "SELECT id FROM auth_sessions WHERE previous_refresh_hash = ? AND device_id = ? AND ended_at IS NULL");
  reused.bind(1, hash).bind(2, device.deviceId);
  if (reused.step()) {
    std::string sessionId = reused.text(0);
    endSession(tx, sessionId, call.now);
    // The replay is returned, not thrown, so the caller's transaction can still commit the ending.
    return {std::nullopt, sessionId};
  }
  auto& query = tx.prepare(
      "SELECT id, user_id FROM auth_sessions WHERE refresh_hash = ? AND device_id = ? AND ended_at IS NULL "
      "AND refresh_expires_at > ?");
  query.bind(1, hash).bind(2, device.deviceId).bind(3, kernel::epochMillis(call.now));
  if (!query.step()) return {};
  auto session = freshTokens(query.text(0), query.text(1), call);
  // SQL reads the right-hand sides from the old row, so previous_refresh_hash receives the
  // outgoing hash although refresh_hash changes in the same statement. The refresh expiry moves to
  // 12 hours from now, so it limits the time between renewals, not the whole session.
  tx.prepare(
        "UPDATE auth_sessions SET access_hash = ?, access_expires_at = ?, previous_refresh_hash = refresh_hash, "
        "refresh_hash = ?, refresh_expires_at = ? WHERE id = ?")
      .bind(1, tokenHash(session.accessToken))
      .bind(2, kernel::epochMillis(session.accessExpiresAt))
      .bind(3, tokenHash(session.refreshToken))
      .bind(4, kernel::epochMillis(call.now + kRefreshTokenLifetime))
      .bind(5, session.sessionId)
      .run();
  return {session, std::nullopt};
}

// Expiry is not tested, so a session whose refresh token has run out can still be ended. A token
// already rotated away matches nothing here and gives nullopt.
std::optional<std::string> endSessionOfRefreshToken(store::Transaction& tx, const kernel::Device& device,
                                                    const std::string& refreshToken, kernel::TimePoint now) {
  auto& query = tx.prepare("SELECT id FROM auth_sessions WHERE refresh_hash = ? AND device_id = ? AND ended_at IS NULL");
  query.bind(1, tokenHash(refreshToken)).bind(2, device.deviceId);
  if (!query.step()) return std::nullopt;
  std::string sessionId = query.text(0);
  endSession(tx, sessionId, now);
  return sessionId;
}

// Ending a session twice keeps the first time, as the second update matches no row.
void endSession(store::Transaction& tx, const std::string& sessionId, kernel::TimePoint now) {
  tx.prepare("UPDATE auth_sessions SET ended_at = ? WHERE id = ? AND ended_at IS NULL")
      .bind(1, kernel::epochMillis(now))
      .bind(2, sessionId)
      .run();
}

// Covers the live sessions of all staff on the device; unpairDevice relies on it.
void endSessionsOfDevice(store::Transaction& tx, const std::string& deviceId, kernel::TimePoint now) {
  tx.prepare("UPDATE auth_sessions SET ended_at = ? WHERE device_id = ? AND ended_at IS NULL")
      .bind(1, kernel::epochMillis(now))
      .bind(2, deviceId)
      .run();
}

// Name, permissions and discount limit come from the staff value passed in, while tenant and
// outlets are read through tx. The active outlet is the device's own, whatever outlets the staff
// member may use.
json sessionResponse(store::Transaction& tx, const kernel::Device& device, const kernel::Staff& staff,
                     const IssuedSession& session) {
  return {{"accessToken", session.accessToken},
          {"accessTokenExpiresAt", kernel::isoTime(session.accessExpiresAt)},
          {"refreshToken", session.refreshToken},
          {"user", {{"id", staff.userId}, {"name", staff.name}, {"isOwner", staff.isOwner},
                    {"roleName", staff.role}}},
          {"tenant", tenantOf(tx, device.tenantId)},
          {"permissions", staff.permissions},
          {"maxDiscountPct", staff.maxDiscountPct},
          {"activeOutletId", device.outletId},
          {"terminalId", device.terminalId},
          {"outlets", outletsOf(tx, staff, device.tenantId)}};
}

}  // namespace pantrova::cloud::auth
