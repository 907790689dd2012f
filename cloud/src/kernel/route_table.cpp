/*
 * Splits patterns and request paths into segments with the same function and compares them one by
 * one. Each lookup walks all routes and keeps the best match, so the order of adding routes
 * matters only for ties.
 */
#include "kernel/route_table.h"

#include <stdexcept>

#include "http/request_line.h"

namespace pantrova::cloud::kernel {
namespace {

bool isParameter(const std::string& segment) {
  // "{}" has no name and is matched as a literal.
  return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

bool matchSegments(const Route& route, const std::vector<std::string>& segments,
                   std::map<std::string, std::string>& params) {
  if (route.segments.size() != segments.size()) return false;
  std::map<std::string, std::string> found;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const auto& pattern = route.segments[i];
    if (isParameter(pattern)) {
      found[pattern.substr(1, pattern.size() - 2)] = segments[i];
    } else if (pattern != segments[i]) {
      return false;
    }
  }
  // Set only on a full match, so a failed try leaves the caller's map untouched.
  params = std::move(found);
  return true;
}

// Literal segments beat parameters, so /orders/running wins over /orders/{orderId}.
int literalCount(const Route& route) {
  int count = 0;
  for (const auto& segment : route.segments) count += isParameter(segment) ? 0 : 1;
  return count;
}

}  // namespace

void RouteTable::add(http::Method method, const std::string& pattern, Access access, Handler handler) {
  Route route{method, http::splitPath(pattern), access, std::move(handler)};
  for (const auto& existing : routes_) {
    // Compares the pattern texts: /orders/{a} and /orders/{b} are not duplicates here, and the one
    // added first wins in match().
    if (existing.method == method && existing.segments == route.segments) {
      throw std::logic_error("[http] route added twice: " + pattern);
    }
  }
  routes_.push_back(std::move(route));
}

RouteMatch RouteTable::match(http::Method method, const std::string& path) const {
  auto segments = http::splitPath(path);
  RouteMatch best;
  int bestLiterals = -1;
  for (const auto& route : routes_) {
    std::map<std::string, std::string> params;
    if (!matchSegments(route, segments, params)) continue;
    // Set before the method check, so the caller can tell a wrong method from an unknown path.
    best.pathKnown = true;
    if (route.method != method) continue;
    int literals = literalCount(route);
    // Starting from -1 lets a route of parameters alone (0 literals) win.
    if (literals > bestLiterals) {
      bestLiterals = literals;
      // Points into routes_, so a later add() may leave it dangling.
      best.route = &route;
      best.params = std::move(params);
    }
  }
  return best;
}

}  // namespace pantrova::cloud::kernel
