#pragma once
// Cross-origin answers for the counter's own origins: the desktop host's
// pantrova://localhost, the service's own origin and a browser on loopback.
#include <optional>
#include <string>

#include "http/beast.h"

namespace pantrova::cloud::http {

// `host` is the request's Host header (the service's own origin is http://<host>).
bool isAllowedOrigin(const std::string& origin, const std::string& host);

// Adds Access-Control-Allow-Origin and friends when the request's origin is allowed.
void addCorsHeaders(const BeastRequest& request, BeastResponse& response);

// The answer to a preflight OPTIONS request.
BeastResponse preflightResponse(const BeastRequest& request);

}  // namespace pantrova::cloud::http
