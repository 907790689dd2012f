#pragma once
#include "kernel/module.h"

namespace pantrova::cloud::billing {

app::Module module();

}  // namespace pantrova::cloud::billing
