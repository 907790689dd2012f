#include "auth/auth_routes.h"

#include "auth/pairing.h"
#include "auth/pin_attempts.h"
#include "auth/pin_check.h"
#include "auth/sessions.h"
#include "http/api_error.h"
#include "store/database.h"

namespace pantrova::cloud::auth {
namespace {

using http::Response;
using nlohmann::json;

std::string refreshTokenOf(const json& body) {
  if (body.is_object() && body.contains("refreshToken") && body["refreshToken"].is_string()) {
    return body["refreshToken"].get<std::string>();
  }
  return {};
}

app::Staff staffOrExpired(store::Transaction& tx, const std::string& userId) {
  auto staff = loadStaff(tx, userId);
  if (!staff) throw http::unauthorized("Your session has ended. Please enter your PIN again.");
  return *staff;
}

Response pair(app::Call& call) {
  json answer;
  call.services.db.write([&](store::Transaction& tx) { answer = pairDevice(tx, call.request.body, call.now); });
  return Response::json(answer, 201);
}

Response unpair(app::Call& call) {
  call.services.db.write([&](store::Transaction& tx) { unpairDevice(tx, call.device->deviceId, call.now); });
  return Response::noContent();
}

Response pinLogin(app::Call& call) {
  auto userId = identifyOnDevice(call, signInSecretFrom(call.request.body));
  json answer;
  call.services.db.write([&](store::Transaction& tx) {
    clearWrongPins(tx, call.device->deviceId);
    auto staff = staffOrExpired(tx, userId);
    answer = sessionResponse(tx, *call.device, staff, startSession(tx, *call.device, userId, call));
  });
  return Response::json(answer);
}

Response refresh(app::Call& call) {
  auto refreshToken = refreshTokenOf(call.request.body);
  if (refreshToken.empty()) throw http::unauthorized("Session expired");
  json answer;
  bool renewed = false;
  call.services.db.write([&](store::Transaction& tx) {
    auto session = rotateSession(tx, *call.device, refreshToken, call);
    if (!session) return;  // a reused token's session end must be kept, so no throw in here
    auto staff = loadStaff(tx, session->userId);
    if (!staff) return endSession(tx, session->sessionId, call.now);
    answer = sessionResponse(tx, *call.device, *staff, *session);
    renewed = true;
  });
  if (!renewed) throw http::unauthorized("Your session has ended. Please enter your PIN again.");
  return Response::json(answer);
}

Response logout(app::Call& call) {
  auto refreshToken = refreshTokenOf(call.request.body);
  call.services.db.write([&](store::Transaction& tx) {
    if (!refreshToken.empty()) endSessionOfRefreshToken(tx, *call.device, refreshToken, call.now);
  });
  return Response::noContent();
}

}  // namespace

Response managerVerify(app::Call& call);  // manager_verify.cpp

void addAuthRoutes(http::Router& router) {
  using http::Access;
  using http::Method;
  router.add(Method::Post, "/auth/devices/pair", Access::Public, pair);
  router.add(Method::Post, "/auth/devices/unpair", Access::Device, unpair);
  router.add(Method::Post, "/auth/pin-login", Access::Device, pinLogin);
  router.add(Method::Post, "/auth/refresh", Access::Device, refresh);
  router.add(Method::Post, "/auth/logout", Access::Device, logout);
  router.add(Method::Post, "/auth/manager-verify", Access::Staff, managerVerify);
}

}  // namespace pantrova::cloud::auth
