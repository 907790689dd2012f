/*
 * Decides which browser origins may read the service's answers and writes the matching CORS
 * headers. Ordinary responses pass through addCorsHeaders, while preflightResponse builds a whole
 * answer; both take the Origin and Host headers from the request and ask isAllowedOrigin. An
 * allowed origin is echoed back exactly, which is why Vary names Origin: a cache must not reuse
 * the answer for another origin.
 */
#include "http/cors.h"

#include <algorithm>
#include <cctype>

namespace pantrova::cloud::http {
namespace {

namespace bhttp = beast::http;

constexpr const char* kAllowedMethods = "GET, POST, PUT, PATCH, DELETE, OPTIONS";
constexpr const char* kAllowedHeaders =
    "Authorization, X-Device-Token, X-Outlet-Id, If-None-Match, Content-Type, Accept";
constexpr const char* kExposedHeaders = "ETag, X-Request-Id";
constexpr const char* kPreflightMaxAgeSec = "600";

bool isLoopbackOrigin(const std::string& origin) {
  for (const std::string prefix : {"http://localhost", "http://127.0.0.1"}) {
    if (origin.rfind(prefix, 0) != 0) continue;
    auto rest = origin.substr(prefix.size());
    if (rest.empty()) return true;
    // A matching prefix is not enough, since localhost.example also starts with it. What follows
    // must be a colon and one to five digits: ":8080" has size 5 and passes, a lone ":" does not.
    if (rest[0] != ':' || rest.size() == 1 || rest.size() > 6) return false;
    // The lambda takes unsigned char because std::isdigit is undefined for negative values.
    return std::all_of(rest.begin() + 1, rest.end(), [](unsigned char c) { return std::isdigit(c); });
  }
  return false;
}

std::string originOf(const BeastRequest& request) { return std::string(request[bhttp::field::origin]); }
std::string hostOf(const BeastRequest& request) { return std::string(request[bhttp::field::host]); }

}  // namespace

bool isAllowedOrigin(const std::string& origin, const std::string& host) {
  if (origin == "pantrova://localhost") return true;
  if (!host.empty() && origin == "http://" + host) return true;
  return isLoopbackOrigin(origin);
}

void addCorsHeaders(const BeastRequest& request, BeastResponse& response) {
  auto origin = originOf(request);
  // The response itself stays as it is; lacking these headers, the browser keeps it from the
  // calling page.
  if (origin.empty() || !isAllowedOrigin(origin, hostOf(request))) return;
  response.set(bhttp::field::access_control_allow_origin, origin);
  response.set(bhttp::field::access_control_expose_headers, kExposedHeaders);
  response.set(bhttp::field::vary, "Origin");
}

BeastResponse preflightResponse(const BeastRequest& request) {
  BeastResponse response{bhttp::status::no_content, request.version()};
  auto origin = originOf(request);
  if (!origin.empty() && isAllowedOrigin(origin, hostOf(request))) {
    response.set(bhttp::field::access_control_allow_origin, origin);
    response.set(bhttp::field::access_control_allow_methods, kAllowedMethods);
    response.set(bhttp::field::access_control_allow_headers, kAllowedHeaders);
    response.set(bhttp::field::access_control_max_age, kPreflightMaxAgeSec);
    response.set(bhttp::field::vary, "Origin");
  } else {
    response.result(bhttp::status::forbidden);
  }
  // Comes after the status is settled, because prepare_payload takes status and body into account
  // when it sets the length headers.
  response.prepare_payload();
  return response;
}

}  // namespace pantrova::cloud::http
