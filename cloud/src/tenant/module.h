#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::tenant {

// The outlet: its data for the counter, settings and business date.
kernel::Module module();

}  // namespace pantrova::cloud::tenant
