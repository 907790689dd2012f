/*
 * Declares the function that hands the printing module to the application.
 */
#pragma once
#include "app/module.h"

namespace pantrova::cloud::printing {

app::Module module();

}  // namespace pantrova::cloud::printing
