/*
 * Runs a request against the store once its method and path have been matched. answerRoute settles
 * unknown routes and the health probe itself, parses a body only for routes that have one, and
 * hands the rest to runStore.
 */
#include "pantrova/hub/transport_errors.h"
#include "routes.h"

namespace pantrova::hub::internal {
namespace {

HubReply runStore(const RouteMatch& route, const Request& request, const Json& body, HubStore& store) {
  switch (route.kind) {
    case RouteKind::State: return store.snapshot();
    case RouteKind::Changes: return store.changePage(request.queryValue("after"), request.queryValue("wait"));
    case RouteKind::PutOrder: return store.putOrder(route.id, body);
    case RouteKind::TicketStatus: return store.setTicketStatus(route.id, body);
    case RouteKind::Reset: return store.reset(body);
    case RouteKind::Health:
    case RouteKind::NotFound: break;
  }
  return HubReply::error(errors::notFound());
}

}  // namespace

HubReply answerRoute(const Request& request, HubStore& store) {
  // route.id is a view into request.path, so the request must outlive the store call.
  const RouteMatch route = matchRoute(request.method, request.path);
  if (route.kind == RouteKind::NotFound) return HubReply::error(errors::notFound());
  if (route.kind == RouteKind::Health) return HubReply::body(store.healthBody());
  Json body;
  if (routeHasBody(route.kind)) {
    auto parsed = parseBody(request.body);
    // A body that does not parse is answered here, before the store is touched.
    if (auto* refused = std::get_if<HubError>(&parsed)) return HubReply::error(std::move(*refused));
    body = std::move(std::get<Json>(parsed));
  }
  return runStore(route, request, body, store);
}

}  // namespace pantrova::hub::internal
