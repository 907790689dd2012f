#pragma once
// Every HTTP request that is not a WebSocket: preflight, the liveness probe,
// the API and the built UI; cross-origin headers on each answer.
#include "app/api_dispatcher.h"
#include "http/static_files.h"

namespace pantrova::cloud::app {

class FrontDoor {
 public:
  FrontDoor(const ApiDispatcher& api, http::StaticFiles ui) : api_(api), ui_(std::move(ui)) {}
  // `target` is the request's decoded target, the one form every decision here reads.
  http::BeastResponse handle(const http::BeastRequest& request, const http::Target& target,
                             const std::string& clientAddress) const;
  // Preflight, health and UI files: no database, so no need to queue them.
  bool answersAtOnce(const http::BeastRequest& request, const http::Target& target) const;

 private:
  http::BeastResponse route(const http::BeastRequest& request, const http::Target& target,
                            const std::string& clientAddress) const;
  const ApiDispatcher& api_;
  http::StaticFiles ui_;
};

}  // namespace pantrova::cloud::app
