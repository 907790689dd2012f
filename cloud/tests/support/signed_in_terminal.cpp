/*
 * Plays a counter device: pairs it with the service, signs a staff member in and sends calls with
 * the resulting credentials. Pairing comes first, since both the PIN sign-in and the renewal send
 * the device token and outlet ID it returns. signIn() and renew() each replace the session and
 * both tokens, and call() reads them afresh for every request.
 */
#include "support/signed_in_terminal.h"

#include <stdexcept>

namespace pantrova::cloud::testing {

nlohmann::json pairDevice(const CloudProcess& cloud, HttpClient& http, const std::string& deviceName) {
  // pairCode() runs the binary a second time on the service's data folder, so each pairing uses a
  // code of its own.
  auto answer = http.request("POST", "/api/v1/auth/devices/pair",
                             {{"code", cloud.pairCode()}, {"deviceName", deviceName}, {"platform", "linux"},
                              {"appVersion", "test"}});
  if (answer.status != 201) throw std::runtime_error("pairing failed: " + answer.text);
  return answer.body;
}

SignedInTerminal::SignedInTerminal(const CloudProcess& cloud, const std::string& pin) : http_(cloud.port()) {
  pairing = pairDevice(cloud, http_);
  deviceToken = pairing["deviceToken"];
  outletId = pairing["outlet"]["id"];
  terminalId = pairing["terminal"]["id"];
  signIn(pin);
}

void SignedInTerminal::signIn(const std::string& pin) {
  auto answer = http_.request("POST", "/api/v1/auth/pin-login", {{"pin", pin}},
                              {{"X-Device-Token", deviceToken}, {"X-Outlet-Id", outletId}});
  // Checked before anything is stored, so a refused sign-in leaves the previous session and tokens
  // in place.
  if (answer.status != 200) throw std::runtime_error("PIN sign-in failed: " + answer.text);
  session = answer.body;
  accessToken = session["accessToken"];
  refreshToken = session["refreshToken"];
}

void SignedInTerminal::renew() {
  auto answer = http_.request("POST", "/api/v1/auth/refresh", {{"client", "native"}, {"refreshToken", refreshToken}},
                              {{"X-Device-Token", deviceToken}, {"X-Outlet-Id", outletId}});
  if (answer.status != 200) throw std::runtime_error("renewal failed: " + answer.text);
  session = answer.body;
  accessToken = session["accessToken"];
  // The next renewal sends this newest token, not the one just exchanged.
  refreshToken = session["refreshToken"];
}

HttpResult SignedInTerminal::call(const std::string& method, const std::string& path, const nlohmann::json& body,
                                  const Headers& extra) {
  Headers headers = {{"X-Device-Token", deviceToken},
                     {"Authorization", "Bearer " + accessToken},
                     {"X-Outlet-Id", outletId}};
  // Assigning lets `extra` override a credential: passing X-Outlet-Id sends that outlet instead of
  // the paired one.
  for (const auto& [name, value] : extra) headers[name] = value;
  return http_.request(method, "/api/v1" + path, body, headers);
}

}  // namespace pantrova::cloud::testing
