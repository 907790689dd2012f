#pragma once
// The families of endpoints the service is made of, in the order their
// tables are made and seeded.
#include <vector>

#include "kernel/module.h"

namespace pantrova::cloud::app {

std::vector<kernel::Module> allModules();

}  // namespace pantrova::cloud::app
