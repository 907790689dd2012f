#pragma once
// The order endpoints, by the part of the service they belong to.
#include "kernel/router.h"

namespace pantrova::cloud::orders {

void addOpeningRoutes(kernel::Router& router);   // create, get, running
void addHeaderRoutes(kernel::Router& router);    // header, cancel, served
void addItemRoutes(kernel::Router& router);      // add, change, cancel items
void addKitchenRoutes(kernel::Router& router);   // fire and reprint KOTs
void addMovingRoutes(kernel::Router& router);    // transfer, merge, move items

}  // namespace pantrova::cloud::orders
