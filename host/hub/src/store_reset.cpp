/*
 * Erases the orders a request names by id, together with their tickets, and answers how many of
 * them were really stored.
 */
#include <string>

#include "pantrova/hub/hub_store_limits.h"
#include "records_json.h"
#include "store_ops.h"

namespace pantrova::hub::internal {

HubReply resetOrders(StoreBook& book, const Json& body) {
  std::size_t taken = 0;
  std::size_t dropped = 0;
  const Json* ids = member(body, "orderIds");
  if (ids != nullptr && ids->is_array()) {
    for (const Json& id : *ids) {
      if (!id.is_string()) continue;
      // Unknown ids count too, so kMaxResetIds bounds the lookups rather than the drops; an id
      // past the bound ends the loop.
      if (taken++ == limits::kMaxResetIds) break;
      const std::string& orderId = id.get_ref<const std::string&>();
      if (!book.state.orders.erase(orderId)) continue;
      book.removeTicketsOf(orderId);
      book.appendChange("drop", sharedText(compactJson(Json{{"orderId", orderId}})));
      ++dropped;
    }
  }
  return HubReply::body(compactJson(Json{{"dropped", dropped}}));
}

}  // namespace pantrova::hub::internal
