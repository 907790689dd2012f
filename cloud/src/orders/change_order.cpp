/*
 * Runs a change on an open order within one write transaction and answers with the resulting
 * order.
 */
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "orders/order_changes.h"
#include "orders/routes.h"

namespace pantrova::cloud::orders {

// Nothing is saved here: `change` has to store the order itself, for instance with saveOrder. As
// it gets the order by reference, the reply shows whatever it set, including the new version.
http::Response changeOpenOrder(kernel::Call& call,
                               const std::function<void(store::Transaction&, nlohmann::json& order)>& change) {
  nlohmann::json order;
  call.services.db.write([&](store::Transaction& tx) {
    order = loadOrder(tx, callOutletId(call), call.request.params.at("orderId"));
    // Checked inside the transaction, before `change` can touch the order.
    requireOpenOrder(order);
    change(tx, order);
  });
  return http::Response::json(order);
}

}  // namespace pantrova::cloud::orders
