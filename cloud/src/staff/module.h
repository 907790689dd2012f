#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::staff {

// The time clock: staff clock in and out with their own PIN at a counter.
kernel::Module module();

}  // namespace pantrova::cloud::staff
