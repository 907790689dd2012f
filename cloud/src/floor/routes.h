#pragma once
#include "kernel/router.h"

namespace pantrova::cloud::floor {

void addFloorRoutes(http::Router& router);      // floor plan, mark clean
void addTableCallRoutes(http::Router& router);  // guests' calls: raise, list, acknowledge, resolve

}  // namespace pantrova::cloud::floor
