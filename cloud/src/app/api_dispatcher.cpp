/*
 * Takes an API request through route lookup, credentials, body parsing and the handler, then turns
 * the outcome into an HTTP message. A kernel::Call carries the request, the identity and the
 * waiting events between these steps. Refusals are thrown as ApiError from wherever they arise and
 * become the error envelope in handle. The outbox is published only after the handler has
 * returned, so a call that throws never gets there.
 */
#include "app/api_dispatcher.h"

#include <iostream>

#include "auth/credentials.h"
#include "http/api_error.h"
#include "http/json_depth.h"
#include "http/limits.h"
#include "http/request_id.h"
#include "http/request_line.h"
#include "kernel/event_bus.h"
#include "store/database.h"

namespace pantrova::cloud::app {
namespace {

namespace bhttp = http::beast::http;

// Expects a path that starts with kApiPrefix: "/api/v1/orders" becomes "/orders". The body stays
// unset, because run parses it only after the credentials are checked.
http::Request toRequest(const http::BeastRequest& raw, const http::Target& target, http::Method method) {
  http::Request request;
  request.method = method;
  request.path = target.path.substr(std::string(kApiPrefix).size());
  request.query = target.query;
  for (const auto& field : raw) {
    std::string name(field.name_string());
    // Lower case makes lookups such as "x-device-token" work however the client wrote the name.
    // The unsigned char cast matters, as tolower is undefined for negative values.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A header sent twice keeps its last value.
    request.headers[name] = std::string(field.value());
  }
  return request;
}

// Read once, with the depth bound, so that no handler ever meets a deep value.
nlohmann::json bodyOf(const http::BeastRequest& raw) {
  // No body counts as JSON null, not as a parse error.
  if (raw.body().empty()) return nullptr;
  // Measured on the raw text, so a value that is too deep is refused before it is built.
  if (http::nestsDeeperThan(raw.body(), http::kMaxJsonDepth)) {
    throw http::validationFailed("The request could not be read (nested more than " +
                                 std::to_string(http::kMaxJsonDepth) + " levels deep).");
  }
  auto body = nlohmann::json::parse(raw.body(), nullptr, false);
  if (body.is_discarded()) throw http::validationFailed("The request could not be read (not valid JSON).");
  return body;
}

}  // namespace

http::Response errorResponse(const http::ApiError& error, const std::string& requestId) {
  return http::Response::json({{"error", {{"code", error.code()}, {"message", error.what()},
                                          {"details", error.details()}, {"requestId", requestId}}}},
                              error.status());
}

// Cache-Control and Content-Type are set after the handler's own headers and so replace them.
http::BeastResponse toBeast(const http::Response& response, unsigned version, const std::string& requestId) {
  http::BeastResponse out{static_cast<bhttp::status>(response.status), version};
  for (const auto& [name, value] : response.headers) out.set(name, value);
  if (!requestId.empty()) out.set("X-Request-Id", requestId);
  out.set(bhttp::field::cache_control, "no-store");
  if (response.status != 204 && response.status != 304) {
    out.set(bhttp::field::content_type, "application/json");
    // Invalid UTF-8 is replaced instead of thrown on; handle calls this outside its try block.
    out.body() = response.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // Derives the length headers from the body, so it has to come after the body is filled.
  out.prepare_payload();
  return out;
}

http::BeastResponse ApiDispatcher::handle(const http::BeastRequest& raw, const http::Target& target,
                                          const std::string& clientAddress) const {
  auto requestId = http::newRequestId();
  http::Response response;
  try {
    response = run(raw, target, clientAddress, requestId);
  } catch (const http::ApiError& error) {
    response = errorResponse(error, requestId);
  } catch (const std::exception& error) {
    // The cause goes to the log only. The client gets a general message with the same request id,
    // which links the two.
    std::cerr << "[cloud] " << requestId << " " << raw.method_string() << " " << target.path
              << " failed: " << error.what() << "\n";
    response = errorResponse(http::ApiError(500, "INTERNAL", "Something went wrong on the server. Please try again."),
                             requestId);
  }
  return toBeast(response, raw.version(), requestId);
}

http::Response ApiDispatcher::run(const http::BeastRequest& raw, const http::Target& target,
                                  const std::string& clientAddress, const std::string& requestId) const {
  auto method = http::parseMethod(std::string_view(raw.method_string().data(), raw.method_string().size()));
  auto match = method ? routes_.match(*method, target.path.substr(std::string(kApiPrefix).size()))
                      : kernel::RouteMatch{};
  if (!match.route) {
    // The path exists under another method, hence 405 and not 404.
    if (match.pathKnown) throw http::ApiError(405, "METHOD_NOT_ALLOWED", "This action is not offered here.");
    throw http::notFound("This address is not part of the service.");
  }
  auto request = toRequest(raw, target, *method);
  request.params = match.params;
  request.clientAddress = clientAddress;
  kernel::Call call{request, requestId, std::nullopt, std::nullopt, "", services_, services_.now(), {}};
  identify(call, match.route->access);
  request.body = bodyOf(raw);  // after the credentials: a stranger learns nothing from a parse error
  auto response = match.route->handler(call);
  call.publishOutbox();
  return response;
}

// Public calls keep device and staff empty. Otherwise the device comes first, since the outlet
// check and the staff check both build on it, all within one read transaction.
void ApiDispatcher::identify(kernel::Call& call, kernel::Access access) const {
  if (access == kernel::Access::Public) return;
  services_.db.read([&](store::Transaction& tx) {
    call.device = auth::authenticateDevice(tx, call.request.header("x-device-token"));
    auth::checkOutlet(*call.device, call.request.header("x-outlet-id"));
    // The outlet comes from the device record, not from the header.
    call.outletId = call.device->outletId;
    if (access == kernel::Access::Staff) {
      call.staff = auth::authenticateStaff(tx, *call.device, call.request.header("authorization"), call.now);
    }
  });
}

}  // namespace pantrova::cloud::app
