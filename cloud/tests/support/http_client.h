#pragma once
// A keep-alive HTTP/1.1 client on loopback for contract tests.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::testing {

struct HttpResult {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  nlohmann::json body;                         // null when empty or not JSON
  std::string text;                            // the raw body
  std::string header(const std::string& lowerCaseName) const;
  // The error envelope's code, or "".
  std::string errorCode() const;
};

using Headers = std::map<std::string, std::string>;

class HttpClient {
 public:
  // `sourceAddress`: the loopback address the client calls from (another one,
  // e.g. "127.0.0.2", looks to the server like another client on the network).
  explicit HttpClient(unsigned short port, std::string sourceAddress = "127.0.0.1");
  ~HttpClient();
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  // `method` "GET", "POST", …; `path` as sent (e.g. "/api/v1/bootstrap"); a
  // null body sends none. Reconnects when the server closed the connection.
  HttpResult request(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr,
                     const Headers& headers = {});
  // The raw body is sent as given (for malformed or oversized bodies).
  HttpResult requestRaw(const std::string& method, const std::string& path, const std::string& body,
                        const Headers& headers = {});

 private:
  struct Connection;
  unsigned short port_;
  std::string sourceAddress_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace pantrova::cloud::testing
