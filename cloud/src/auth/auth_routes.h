#pragma once
#include "kernel/call.h"
#include "kernel/router.h"

namespace pantrova::cloud::auth {

// Pairing, unpairing, PIN sign-in, renewal, sign-out and manager approval.
void addAuthRoutes(kernel::Router& router);

}  // namespace pantrova::cloud::auth
