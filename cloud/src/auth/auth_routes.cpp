/*
 * Connects terminals and staff sessions to HTTP: pairing, PIN sign-in, renewal and sign-out. The
 * handlers change devices and sessions inside a write transaction and close live sockets only
 * after it has returned, so a failed write cuts nobody off. An error thrown inside a write undoes
 * it, which decides where several handlers throw.
 */
#include "auth/auth_routes.h"

#include "auth/pairing.h"
#include "auth/pin_check.h"
#include "auth/sessions.h"
#include "auth/wrong_attempts.h"
#include "http/api_error.h"
#include "kernel/event_bus.h"
#include "kernel/request_body.h"
#include "store/database.h"

namespace pantrova::cloud::auth {
namespace {

using http::Response;
using nlohmann::json;

// A missing token comes back as empty text, which refresh refuses and logout takes as nothing to
// end.
std::string refreshTokenOf(const kernel::Call& call) {
  return kernel::RequestBody(call.request.body).textOr("refreshToken");
}

kernel::Staff staffOrExpired(store::Transaction& tx, const std::string& userId) {
  auto staff = loadStaff(tx, userId);
  if (!staff) throw http::unauthorized("Your session has ended. Please enter your PIN again.");
  return *staff;
}

// The search is pinned to position 0, so this is a test for the start of the code. Other errors
// are not counted as guesses.
bool isWrongPairingCode(const http::ApiError& error) { return error.code().rfind("PAIRING_CODE_", 0) == 0; }

// Wrong codes count per client address and code group, so nobody can guess
// codes without end, and a guesser does not lock out a counter that types
// the right code on the same network.
Response pair(kernel::Call& call) {
  const std::string attemptKey = pairingAttemptKey(call.request.clientAddress, call.request.body);
  // Kept in a local so that it lasts from the wait check to the counting of a wrong code.
  const auto turn = guessingTurn();
  // The wait is checked before the code is tried, so a caller who has to wait does not learn
  // whether the code was right.
  call.services.db.read([&](store::Transaction& tx) {
    if (int wait = secondsToWait(tx, kWrongPairingCodes, attemptKey, call.now)) throwRateLimited(kWrongPairingCodes, wait);
  });
  json answer;
  try {
    call.services.db.write([&](store::Transaction& tx) { answer = pairDevice(tx, call.request.body, call.now); });
  } catch (const http::ApiError& error) {
    if (!isWrongPairingCode(error)) throw;
    int wait = 0;
    // The count needs its own transaction: written in the one that pairDevice threw out of, it
    // would be lost with it.
    call.services.db.write(
        [&](store::Transaction& tx) { wait = recordWrongAttempt(tx, kWrongPairingCodes, attemptKey, call.now); });
    // When this wrong code uses up the allowance, the answer is the rate limit; otherwise the
    // caller gets the original error.
    if (wait) throwRateLimited(kWrongPairingCodes, wait);
    throw;
  }
  return Response::json(answer, 201);
}

Response unpair(kernel::Call& call) {
  call.services.db.write([&](store::Transaction& tx) { unpairDevice(tx, call.device->deviceId, call.now); });
  call.services.events.closeDeviceSockets(call.device->deviceId);
  return Response::noContent();
}

Response pinLogin(kernel::Call& call) {
  // The PIN is checked before the write below begins, so the staff member is loaded afresh there
  // and may by then be gone.
  auto userId = identifyOnDevice(call, signInSecretFrom(kernel::RequestBody(call.request.body)));
  json answer;
  call.services.db.write([&](store::Transaction& tx) {
    auto staff = staffOrExpired(tx, userId);
    answer = sessionResponse(tx, *call.device, staff, startSession(tx, *call.device, userId, call));
  });
  return Response::json(answer);
}

Response refresh(kernel::Call& call) {
  auto refreshToken = refreshTokenOf(call);
  if (refreshToken.empty()) throw http::unauthorized("Session expired");
  json answer;
  std::optional<std::string> ended;
  // Three outcomes leave this write: a renewed session fills the answer, a refused token leaves it
  // null, and a renewed session without its staff member is ended again, also leaving it null.
  call.services.db.write([&](store::Transaction& tx) {
    auto rotation = rotateSession(tx, *call.device, refreshToken, call);
    ended = rotation.endedSessionId;
    if (!rotation.renewed) return;  // a reused token's session end must be kept, so no throw in here
    const auto& session = *rotation.renewed;
    auto staff = loadStaff(tx, session.userId);
    if (!staff) {
      endSession(tx, session.sessionId, call.now);
      ended = session.sessionId;
      return;
    }
    answer = sessionResponse(tx, *call.device, *staff, session);
  });
  if (ended) call.services.events.closeSessionSockets(*ended);
  // A null answer means no renewal. Throwing only here keeps the session's end stored and its
  // sockets closed.
  if (answer.is_null()) throw http::unauthorized("Your session has ended. Please enter your PIN again.");
  return Response::json(answer);
}

// Signing out without a refresh token changes nothing and still answers with no content.
Response logout(kernel::Call& call) {
  auto refreshToken = refreshTokenOf(call);
  std::optional<std::string> ended;
  call.services.db.write([&](store::Transaction& tx) {
    if (!refreshToken.empty()) ended = endSessionOfRefreshToken(tx, *call.device, refreshToken, call.now);
  });
  if (ended) call.services.events.closeSessionSockets(*ended);
  return Response::noContent();
}

}  // namespace

Response managerVerify(kernel::Call& call);  // manager_verify.cpp

void addAuthRoutes(kernel::Router& router) {
  using kernel::Access;
  using http::Method;
  // Public, because a terminal has no device token before it is paired.
  router.add(Method::Post, "/auth/devices/pair", Access::Public, pair);
  router.add(Method::Post, "/auth/devices/unpair", Access::Device, unpair);
  router.add(Method::Post, "/auth/pin-login", Access::Device, pinLogin);
  // Renewal and sign-out ask for the device only, so they still work when the access token has run
  // out.
  router.add(Method::Post, "/auth/refresh", Access::Device, refresh);
  router.add(Method::Post, "/auth/logout", Access::Device, logout);
  router.add(Method::Post, "/auth/manager-verify", Access::Staff, managerVerify);
}

}  // namespace pantrova::cloud::auth
