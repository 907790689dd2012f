/*
 * Finds the route of a request and turns its body into JSON. matchRoute tests the health probe
 * first, then walks the table and takes the first row whose method and path segments fit,
 * returning the segment at a placeholder as the id. An unknown path and a known path with another
 * method both end as NotFound.
 */
#include <algorithm>
#include <array>
#include <cstddef>

#include "pantrova/hub/transport_errors.h"
#include "routes.h"

namespace pantrova::hub::internal {
namespace {

constexpr std::string_view kOrderId = "{order}";
constexpr std::string_view kTicketId = "{ticket}";

struct Route {
  std::string_view method;
  std::string_view pattern;  // segments; a placeholder takes the id
  RouteKind kind;
};

// Patterns have no leading slash because matchRoute strips it from the path. A new row that takes
// a body also needs its kind in routeHasBody, and each new kind needs a case in runStore.
constexpr std::array kRoutes = {
    Route{"GET", "hub/state", RouteKind::State},
    Route{"GET", "hub/changes", RouteKind::Changes},
    Route{"PUT", "hub/orders/{order}", RouteKind::PutOrder},
    Route{"POST", "hub/tickets/{ticket}/status", RouteKind::TicketStatus},
    Route{"POST", "hub/reset", RouteKind::Reset},
};

bool isIdCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool isId(std::string_view text, std::size_t shortest, std::size_t longest) {
  return text.size() >= shortest && text.size() <= longest && std::all_of(text.begin(), text.end(), isIdCharacter);
}

bool isPlaceholder(std::string_view pattern) { return pattern == kOrderId || pattern == kTicketId; }

bool segmentMatches(std::string_view pattern, std::string_view segment) {
  // Lengths are inclusive: "abc-1234" has 8 characters and passes, "abc-123" does not.
  if (pattern == kOrderId) return isId(segment, 8, 60);
  if (pattern == kTicketId) return isId(segment, 8, 130);
  return pattern == segment;
}

// Compares segment by segment; empty segments count, so "a//b" and "a/b/" differ from "a/b".
bool pathMatches(std::string_view pattern, std::string_view path, std::string_view& id) {
  for (;;) {
    const std::size_t patternEnd = pattern.find('/');
    const std::size_t pathEnd = path.find('/');
    const std::string_view segment = path.substr(0, pathEnd);
    const std::string_view wanted = pattern.substr(0, patternEnd);
    if (!segmentMatches(wanted, segment)) return false;
    // Set before the rest of the path is compared, so it may be filled although the match fails
    // later; matchRoute uses a fresh id for each row.
    if (isPlaceholder(wanted)) id = segment;
    if (patternEnd == std::string_view::npos || pathEnd == std::string_view::npos) {
      // At least one side has ended here, and the two are equal only if both have. For
      // "hub/reset/" the pattern ends at "reset" while the path has another slash, so it is
      // refused.
      return patternEnd == pathEnd;
    }
    pattern.remove_prefix(patternEnd + 1);
    path.remove_prefix(pathEnd + 1);
  }
}

}  // namespace

// Asks matchRoute rather than testing the path again, so that a request counted as a probe is also
// the one answerRoute answers as Health.
bool isHealthProbe(const Request& request) { return matchRoute(request.method, request.path).kind == RouteKind::Health; }

RouteMatch matchRoute(std::string_view method, std::string_view path) {
  // Exact: the probe is unsigned, so no other spelling of its path may reach it.
  if (method == "GET" && path == "/hub/health") return {RouteKind::Health, {}};
  // An empty path or one of slashes only gives npos, which min cuts to the size, as remove_prefix
  // must not go past the end. "hub/state" and "//hub/state" both match like "/hub/state".
  path.remove_prefix(std::min(path.find_first_not_of('/'), path.size()));
  for (const Route& route : kRoutes) {
    std::string_view id;
    if (route.method == method && pathMatches(route.pattern, path, id)) return {route.kind, id};
  }
  return {};
}

bool routeHasBody(RouteKind kind) {
  return kind == RouteKind::PutOrder || kind == RouteKind::TicketStatus || kind == RouteKind::Reset;
}

std::variant<Json, HubError> parseBody(std::string_view body) {
  if (body.empty()) return Json(nullptr);
  // The JSON reader would skip a byte-order mark; only white space may stand around the value.
  if (body.starts_with("\xEF\xBB\xBF")) return errors::invalidJson();
  Json value = Json::parse(body, nullptr, false);
  if (value.is_discarded()) return errors::invalidJson();
  return value;
}

}  // namespace pantrova::hub::internal
