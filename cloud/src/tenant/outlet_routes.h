#pragma once
#include "kernel/router.h"

namespace pantrova::cloud::tenant {

// GET /bootstrap, GET /outlet, PUT /outlet/settings, POST /outlet/heartbeat.
void addOutletRoutes(kernel::Router& router);

}  // namespace pantrova::cloud::tenant
