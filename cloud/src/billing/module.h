/*
 * Declares the function that hands the billing module to the app.
 */
#pragma once
#include "app/module.h"

namespace pantrova::cloud::billing {

app::Module module();

}  // namespace pantrova::cloud::billing
