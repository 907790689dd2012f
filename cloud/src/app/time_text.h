#pragma once
// orders/engine_lines.cpp still names this path and namespace; both go with
// that file when the engine's record reader replaces it.
#include "kernel/time_text.h"

namespace pantrova::cloud::app {
using kernel::epochMillis;
using kernel::parseIsoTime;
}  // namespace pantrova::cloud::app
