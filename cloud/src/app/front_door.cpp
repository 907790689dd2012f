/*
 * Sorts plain HTTP requests by method and path to the preflight answer, the liveness probe, the
 * API or the UI files. handle adds the cross-origin headers after route has chosen, so every
 * branch gets them.
 */
#include "app/front_door.h"

#include "http/cors.h"
#include "http/http_session.h"

namespace pantrova::cloud::app {
namespace {

namespace bhttp = http::beast::http;

// The added slash keeps "/api/v1x" from counting as under "/api/v1".
bool isUnder(const std::string& path, const std::string& prefix) {
  return path == prefix || path.rfind(prefix + "/", 0) == 0;
}

}  // namespace

// Has to agree with route: whatever reaches api_ there must give false here, or database work
// would run without being queued.
bool FrontDoor::answersAtOnce(const http::BeastRequest& request, const http::Target& target) const {
  if (request.method() == bhttp::verb::options) return true;
  return !isUnder(target.path, kApiPrefix);
}

http::BeastResponse FrontDoor::handle(const http::BeastRequest& request, const http::Target& target,
                                      const std::string& clientAddress) const {
  auto response = route(request, target, clientAddress);
  http::addCorsHeaders(request, response);
  return response;
}

http::BeastResponse FrontDoor::route(const http::BeastRequest& request, const http::Target& target,
                                     const std::string& clientAddress) const {
  // Comes before the path checks, so a preflight for an API path never reaches the dispatcher.
  if (request.method() == bhttp::verb::options) return http::preflightResponse(request);
  if (target.path == "/q/health/live") {
    return toBeast(http::Response::json({{"status", "UP"}}), request.version(), "");
  }
  if (isUnder(target.path, kApiPrefix)) return api_.handle(request, target, clientAddress);
  if (request.method() == bhttp::verb::get || request.method() == bhttp::verb::head) {
    return ui_.serve(request, target.path);
  }
  return http::plainErrorResponse(bhttp::status::not_found, "NOT_FOUND", "This address is not part of the service.",
                                  request.version());
}

}  // namespace pantrova::cloud::app
