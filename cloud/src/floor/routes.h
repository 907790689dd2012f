#pragma once
#include "kernel/router.h"

namespace pantrova::cloud::floor {

void addFloorRoutes(kernel::Router& router);      // floor plan, mark clean
void addTableCallRoutes(kernel::Router& router);  // guests' calls: raise, list, acknowledge, resolve

}  // namespace pantrova::cloud::floor
