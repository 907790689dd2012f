#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::printing {

app::Module module();

}  // namespace pantrova::cloud::printing
