/*
 * Turns the tokens of a call into a device and a staff member. An ordinary call is checked in two
 * steps, first the device and then a session that must belong to that device, while a live socket
 * starts from the session and finds the device through it. Tokens are looked up by hash, and
 * sessions that have ended and devices that are unpaired are not found.
 */
#include "auth/credentials.h"

#include "auth/secrets.h"
#include "auth/staff_directory.h"
#include "http/api_error.h"
#include "kernel/time_text.h"

namespace pantrova::cloud::auth {
namespace {

http::ApiError deviceNotPaired() {
  return http::ApiError(401, "DEVICE_NOT_PAIRED",
                        "This terminal is not connected to the outlet. Enter a new pairing code.");
}

// Kept apart from deviceNotPaired because the remedy differs: a PIN here, a new pairing code
// there.
http::ApiError sessionExpired() { return http::unauthorized("Your session has ended. Please enter your PIN again."); }

struct SessionRow {
  std::string sessionId;
  std::string deviceId;
  std::string userId;
};

// The access token must expire later than now; at the exact millisecond of its expiry the session
// is no longer found.
std::optional<SessionRow> liveSession(store::Transaction& tx, const std::string& accessToken, kernel::TimePoint now) {
  auto& query = tx.prepare(
      "SELECT id, device_id, user_id FROM auth_sessions WHERE access_hash = ? AND ended_at IS NULL "
      "AND access_expires_at > ?");
  query.bind(1, tokenHash(accessToken)).bind(2, kernel::epochMillis(now));
  if (!query.step()) return std::nullopt;
  return SessionRow{query.text(0), query.text(1), query.text(2)};
}

// `where` is pasted into the SQL, so it must be a column name fixed in the code, as "token_hash"
// and "id" are. Only the value is bound.
std::optional<kernel::Device> pairedDevice(store::Transaction& tx, const char* where, const std::string& value) {
  auto& query = tx.prepare(std::string("SELECT id, tenant_id, outlet_id, terminal_id FROM auth_devices WHERE ") +
                           where + " = ? AND unpaired_at IS NULL");
  query.bind(1, value);
  if (!query.step()) return std::nullopt;
  return kernel::Device{query.text(0), query.text(1), query.text(2), query.text(3)};
}

}  // namespace

kernel::Device authenticateDevice(store::Transaction& tx, const std::optional<std::string>& deviceToken) {
  if (!deviceToken || deviceToken->empty()) throw deviceNotPaired();
  auto device = pairedDevice(tx, "token_hash", tokenHash(*deviceToken));
  if (!device) throw deviceNotPaired();
  return *device;
}

kernel::Staff authenticateStaff(store::Transaction& tx, const kernel::Device& device,
                             const std::optional<std::string>& authorization, kernel::TimePoint now) {
  const std::string prefix = "Bearer ";
  // The header must start with exactly "Bearer " in this spelling; "Bearer abc" yields the token
  // "abc".
  if (!authorization || authorization->rfind(prefix, 0) != 0) throw sessionExpired();
  auto session = liveSession(tx, authorization->substr(prefix.size()), now);
  // A live session started on another terminal is refused like an expired one.
  if (!session || session->deviceId != device.deviceId) throw sessionExpired();
  auto staff = loadStaff(tx, session->userId);
  if (!staff) throw sessionExpired();
  // loadStaff is given only the user, so the session has to be filled in here.
  staff->sessionId = session->sessionId;
  return *staff;
}

std::optional<LiveIdentity> authenticateAccessToken(store::Transaction& tx, const std::string& accessToken,
                                                    kernel::TimePoint now) {
  auto session = liveSession(tx, accessToken, now);
  if (!session) return std::nullopt;
  auto device = pairedDevice(tx, "id", session->deviceId);
  auto staff = loadStaff(tx, session->userId);
  // Unpairing a device or losing the staff member ends the identity even while the session row is
  // still live.
  if (!device || !staff) return std::nullopt;
  staff->sessionId = session->sessionId;
  return LiveIdentity{*device, *staff};
}

void checkOutlet(const kernel::Device& device, const std::optional<std::string>& outletHeader) {
  // A missing or empty header passes, since the outlet is known from the device.
  if (outletHeader && !outletHeader->empty() && *outletHeader != device.outletId) {
    throw http::forbidden("This terminal belongs to another outlet.");
  }
}

}  // namespace pantrova::cloud::auth
