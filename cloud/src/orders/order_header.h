#pragma once
// The header of an order: guests, captain, customer, delivery address, note,
// and the charges the guest gets (discount, offer code, service charge).
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "kernel/request_body.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

// Copies the guest and service members the body names onto the order.
void applyGuestFields(store::Transaction& tx, const std::string& outletId, nlohmann::json& order,
                      const kernel::RequestBody& body);

// Discount, offer code, service charge and removed offers; the discount
// under the role's limit or an approval.
void applyChargeFields(kernel::Call& call, store::Transaction& tx, nlohmann::json& order, const kernel::RequestBody& body);

}  // namespace pantrova::cloud::orders
