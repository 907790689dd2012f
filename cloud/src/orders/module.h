#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::orders {

// Orders: create, change, KOTs, moves between tables, running orders.
kernel::Module module();

}  // namespace pantrova::cloud::orders
