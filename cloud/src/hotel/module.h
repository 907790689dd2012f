/*
 * Declares the function that hands over the hotel's module.
 */
#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::hotel {

kernel::Module module();

}  // namespace pantrova::cloud::hotel
