#pragma once
#include "kernel/router.h"

namespace pantrova::cloud::tenant {

// GET /bootstrap, GET /outlet, PUT /outlet/settings, POST /outlet/heartbeat.
void addOutletRoutes(http::Router& router);

}  // namespace pantrova::cloud::tenant
