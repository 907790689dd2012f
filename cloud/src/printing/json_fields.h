#pragma once
// orders/engine_lines.cpp still names this path and namespace; both go with
// that file when the engine's record reader replaces it.
#include "kernel/record_fields.h"

namespace pantrova::cloud::printing {
using kernel::textField;
using kernel::textOr;
}  // namespace pantrova::cloud::printing
