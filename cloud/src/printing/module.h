/*
 * Gives the kernel the printing module's tables, seeding and routes.
 */
#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::printing {

kernel::Module module();

}  // namespace pantrova::cloud::printing
