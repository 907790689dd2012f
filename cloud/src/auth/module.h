#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::auth {

// Tenants, roles, staff, terminals, devices and staff sessions.
kernel::Module module();

}  // namespace pantrova::cloud::auth
