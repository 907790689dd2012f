#pragma once
#include <string_view>
#include <variant>

#include "pantrova/hub/hub_records.h"
#include "pantrova/hub/hub_reply.h"
#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/request_parser.h"

// The hub's routes: matching a method and path (pure), then running the store.
namespace pantrova::hub::internal {

enum class RouteKind { NotFound, Health, State, Changes, PutOrder, TicketStatus, Reset };

struct RouteMatch {
  RouteKind kind = RouteKind::NotFound;
  std::string_view id;  // the order or ticket id, a view into the path
};

// GET on exactly "/hub/health"; the only route besides OPTIONS without a signature.
[[nodiscard]] bool isHealthProbe(const Request& request);

[[nodiscard]] RouteMatch matchRoute(std::string_view method, std::string_view path);

[[nodiscard]] bool routeHasBody(RouteKind kind);

// The body as JSON: empty is null; anything but exactly one value is refused.
[[nodiscard]] std::variant<Json, HubError> parseBody(std::string_view body);

// The reply to a request that passed the signature test or needs none.
[[nodiscard]] HubReply answerRoute(const Request& request, HubStore& store);

}  // namespace pantrova::hub::internal
