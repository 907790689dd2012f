#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::approvals {

// Remote approval requests: asked at a counter, decided by a manager.
kernel::Module module();

}  // namespace pantrova::cloud::approvals
