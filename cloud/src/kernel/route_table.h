#pragma once
// The routes of /api/v1, matched by method and by segments where "{name}"
// takes any one segment.
#include <optional>
#include <vector>

#include "kernel/router.h"

namespace pantrova::cloud::kernel {

struct Route {
  http::Method method;
  std::vector<std::string> segments;
  Access access;
  Handler handler;
};

struct RouteMatch {
  const Route* route = nullptr;               // null: no route for this path and method
  bool pathKnown = false;                     // some route has this path (another method)
  std::map<std::string, std::string> params;  // {name} → segment
};

class RouteTable final : public Router {
 public:
  void add(http::Method method, const std::string& pattern, Access access, Handler handler) override;
  RouteMatch match(http::Method method, const std::string& path) const;

 private:
  std::vector<Route> routes_;
};

}  // namespace pantrova::cloud::kernel
