#pragma once
// A WebSocket client of /ws/v1/outlet for contract tests.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::testing {

class WsClient {
 public:
  // Connects and completes the handshake (throws when the server refuses it).
  // A small `receiveBufferBytes` imitates a counter that reads slowly; a
  // non-empty `origin` is sent as the page's Origin.
  WsClient(unsigned short port, const std::string& token, const std::string& outletId, int receiveBufferBytes = 0,
           const std::string& origin = "");
  ~WsClient();
  void send(const nlohmann::json& frame);
  void sendText(const std::string& text);  // as given, JSON or not
  // The next frame, or nothing when none came before the deadline or the socket closed.
  std::optional<nlohmann::json> read(std::chrono::milliseconds deadline);
  // The next frame of this type, skipping others.
  std::optional<nlohmann::json> readType(const std::string& type, std::chrono::milliseconds deadline);
  // The close code the server sent, once the socket is closed (0 before).
  int closeCode() const;

 private:
  struct Socket;
  std::unique_ptr<Socket> socket_;
};

}  // namespace pantrova::cloud::testing
