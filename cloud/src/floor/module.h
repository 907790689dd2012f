#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::floor {

// The floor: table states, the floor plan, mark clean, guests' table calls.
kernel::Module module();

}  // namespace pantrova::cloud::floor
