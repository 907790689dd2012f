/*
 * Sends blocking HTTP requests over one connection that is kept between calls. request() turns
 * JSON into text and hands it to requestRaw(), which connects when needed, writes, reads and fills
 * an HttpResult with lower-case header names and the parsed body. Socket, read buffer and `open`
 * flag change together: whenever the socket is closed, the flag is reset and the buffer emptied,
 * so the next attempt starts on a fresh connection.
 */
#include "support/http_client.h"

#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "support/cloud_process.h"

namespace pantrova::cloud::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;

// `buffer` outlives a single call because a read may take in bytes beyond the current response;
// they belong to this connection and mean nothing on the next.
struct HttpClient::Connection {
  asio::io_context context;
  beast::tcp_stream stream{context};
  beast::flat_buffer buffer;
  bool open = false;
};

std::string HttpResult::header(const std::string& lowerCaseName) const {
  auto found = headers.find(lowerCaseName);
  return found == headers.end() ? std::string() : found->second;
}

// Checks each level before going down, so an empty or non-JSON answer gives "" too.
// {"error":{"code":"FORBIDDEN"}} gives "FORBIDDEN".
std::string HttpResult::errorCode() const {
  if (!body.is_object() || !body.contains("error") || !body["error"].is_object()) return {};
  return body["error"].value("code", "");
}

HttpClient::HttpClient(unsigned short port, std::string sourceAddress)
    : port_(port), sourceAddress_(std::move(sourceAddress)), connection_(std::make_unique<Connection>()) {}
// Defaulted here, where Connection is complete; unique_ptr cannot delete the type the header only
// declares.
HttpClient::~HttpClient() = default;
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;

HttpResult HttpClient::request(const std::string& method, const std::string& path, const nlohmann::json& body,
                               const Headers& headers) {
  return requestRaw(method, path, body.is_null() ? std::string() : body.dump(), headers);
}

HttpResult HttpClient::requestRaw(const std::string& method, const std::string& path, const std::string& body,
                                  const Headers& headers) {
  bhttp::request<bhttp::string_body> request{bhttp::string_to_verb(method), path, 11};
  request.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port_));
  request.set(bhttp::field::accept, "application/json");
  // These replace Host and Accept set above, but for a request with a body the Content-Type set
  // below wins.
  for (const auto& [name, value] : headers) request.set(name, value);
  if (!body.empty()) {
    request.set(bhttp::field::content_type, "application/json");
    request.body() = body;
  }
  // Derives Content-Length from the body, so it must come after the body is set.
  request.prepare_payload();
  for (int attempt = 0;; ++attempt) {
    auto& c = *connection_;
    try {
      if (!c.open) {
        c.stream.expires_after(kWaitCeiling);
        c.stream.socket().open(asio::ip::tcp::v4());
        c.stream.socket().bind(asio::ip::tcp::endpoint(asio::ip::make_address(sourceAddress_), 0));
        c.stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
        c.open = true;
      }
      c.stream.expires_after(kWaitCeiling);
      bhttp::write(c.stream, request);
      bhttp::response_parser<bhttp::string_body> parser;
      // 67,108,864 bytes; a larger body makes the read fail.
      parser.body_limit(64 * 1024 * 1024);
      // An answer to HEAD may announce a length but carries no body; without this the read would
      // wait for one.
      if (request.method() == bhttp::verb::head) parser.skip(true);
      bhttp::read(c.stream, c.buffer, parser);
      auto response = parser.release();
      HttpResult result;
      result.status = static_cast<int>(response.result_int());
      for (const auto& field : response) {
        std::string name(field.name_string());
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // A header sent more than once keeps its last value.
        result.headers[name] = std::string(field.value());
      }
      result.text = response.body();
      // With exceptions off, bad or empty text yields a discarded value, which the next line turns
      // into null; `text` still holds what came.
      result.body = nlohmann::json::parse(result.text, nullptr, false);
      if (result.body.is_discarded()) result.body = nullptr;
      if (!response.keep_alive()) {
        beast::error_code ignored;
        c.stream.socket().close(ignored);
        c.open = false;
        c.buffer.clear();
      }
      return result;
    } catch (const beast::system_error&) {
      beast::error_code ignored;
      c.stream.socket().close(ignored);
      c.open = false;
      c.buffer.clear();
      if (attempt == 1) throw;  // a stale keep-alive connection gets one fresh try
    }
  }
}

}  // namespace pantrova::cloud::testing
