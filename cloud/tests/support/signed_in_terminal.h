#pragma once
// A counter paired with a fresh code and signed in with a staff PIN; its
// calls carry the device token, the access token and X-Outlet-Id.
#include <string>

#include <nlohmann/json.hpp>

#include "support/cloud_process.h"
#include "support/http_client.h"

namespace pantrova::cloud::testing {

// The demo outlet's PINs (cloud/seed/demo.json).
inline constexpr const char* kOwnerPin = "1111";
inline constexpr const char* kManagerPin = "2222";
inline constexpr const char* kCashierPin = "3333";
inline constexpr const char* kCaptainPin = "4444";

class SignedInTerminal {
 public:
  explicit SignedInTerminal(const CloudProcess& cloud, const std::string& pin = kCashierPin);

  // method + path under /api/v1 (e.g. "/orders"), with every credential.
  HttpResult call(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr,
                  const Headers& extra = {});
  HttpResult get(const std::string& path) { return call("GET", path); }
  HttpResult post(const std::string& path, const nlohmann::json& body = nlohmann::json::object()) {
    return call("POST", path, body);
  }
  // Signs in again on the same device (another staff member).
  void signIn(const std::string& pin);
  // After CloudProcess::restart (a new port): same credentials, new connection.
  void reconnect(const CloudProcess& cloud) { http_ = HttpClient(cloud.port()); }
  // Exchanges the refresh token for new tokens (throws when refused).
  void renew();
  HttpClient& http() { return http_; }

  std::string deviceToken;
  std::string accessToken;
  std::string refreshToken;
  std::string outletId;
  std::string terminalId;
  nlohmann::json pairing;  // the pairing answer
  nlohmann::json session;  // the latest session answer

 private:
  HttpClient http_;
};

// Pairs a device with a fresh code: the pairing answer (throws on failure).
nlohmann::json pairDevice(const CloudProcess& cloud, HttpClient& http, const std::string& deviceName = "Test counter");

}  // namespace pantrova::cloud::testing
