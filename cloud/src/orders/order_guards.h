#pragma once
// Guarded order changes: the role's permission, or a manager's approval
// token for the action, else APPROVAL_REQUIRED naming the action.
#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

// No-charge lines among the new items need NC_KOT.
void guardNoCharge(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order,
                   const nlohmann::json& newItems);
// Changing an order whose bill is printed needs EDIT_PRINTED_BILL.
void guardPrintedBill(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order);
// A manual discount above the role's limit needs DISCOUNT_OVER_CAP. Returns
// the cap that then applies to the order's discount (percent).
double guardDiscount(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order,
                     const nlohmann::json& discount);

}  // namespace pantrova::cloud::orders
