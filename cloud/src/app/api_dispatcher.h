#pragma once
// One /api/v1 call: the route, the credentials its access level asks for,
// the handler, the error envelope with a fresh request id, and the live
// events of the call published once it succeeded.
#include "http/api_error.h"
#include "http/beast.h"
#include "http/url.h"
#include "kernel/call.h"
#include "kernel/route_table.h"

namespace pantrova::cloud::app {

inline constexpr const char* kApiPrefix = "/api/v1";

class ApiDispatcher {
 public:
  ApiDispatcher(kernel::Services& services, const kernel::RouteTable& routes) : services_(services), routes_(routes) {}
  http::BeastResponse handle(const http::BeastRequest& raw, const http::Target& target,
                             const std::string& clientAddress) const;

 private:
  http::Response run(const http::BeastRequest& raw, const http::Target& target, const std::string& clientAddress,
                     const std::string& requestId) const;
  void identify(kernel::Call& call, kernel::Access access) const;

  kernel::Services& services_;
  const kernel::RouteTable& routes_;
};

// The envelope {"error": {code, message, details, requestId}}.
http::Response errorResponse(const http::ApiError& error, const std::string& requestId);
http::BeastResponse toBeast(const http::Response& response, unsigned version, const std::string& requestId);

}  // namespace pantrova::cloud::app
