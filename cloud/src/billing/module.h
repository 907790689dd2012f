/*
 * Declares the single function that hands over the billing module.
 */
#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::billing {

kernel::Module module();

}  // namespace pantrova::cloud::billing
