#pragma once
// A new order from the body of POST /orders (header and items; KOTs and
// saving are the caller's).
#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/request_body.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

nlohmann::json newOrder(kernel::Call& call, store::Transaction& tx, const std::string& orderId, const kernel::RequestBody& body);

// The body's `items` as order items, appended to the order.
nlohmann::json addItems(kernel::Call& call, store::Transaction& tx, nlohmann::json& order, const kernel::RequestBody& body);

}  // namespace pantrova::cloud::orders
