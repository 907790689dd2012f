#pragma once
// The order endpoints, by the part of the service they belong to.
#include <functional>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/router.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

void addOpeningRoutes(kernel::Router& router);   // create, get, running
void addHeaderRoutes(kernel::Router& router);    // header, cancel, served
void addItemRoutes(kernel::Router& router);      // add, change, cancel items
void addKitchenRoutes(kernel::Router& router);   // fire and reprint KOTs
void addMovingRoutes(kernel::Router& router);    // transfer, merge, move items

// One changing call on the open order named by the path, in one write
// transaction; answers the whole order as the change left it.
http::Response changeOpenOrder(kernel::Call& call,
                               const std::function<void(store::Transaction&, nlohmann::json& order)>& change);

}  // namespace pantrova::cloud::orders
