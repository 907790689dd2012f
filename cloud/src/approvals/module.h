#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::approvals {

// Remote approval requests: asked at a counter, decided by a manager.
app::Module module();

}  // namespace pantrova::cloud::approvals
