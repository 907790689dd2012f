#pragma once
#include <string_view>
#include <vector>

#include "pantrova/hub/hub_reply.h"
#include "store_book.h"

// The store's mutations, each run under the hub lock on one StoreBook.
// A refusal leaves the state untouched.
namespace pantrova::hub::internal {

[[nodiscard]] HubReply putOrder(StoreBook& book, std::string_view id, const Json& body);
[[nodiscard]] HubReply setTicketStatus(StoreBook& book, std::string_view id, const Json& body);
[[nodiscard]] HubReply resetOrders(StoreBook& book, const Json& body);

// Cuts one ticket per station for each of `newKots` (elements of the order's `kots`).
void cutTickets(StoreBook& book, const Json& order, const std::vector<const Json*>& newKots);
// Brings the order's open tickets in step with its cancelled lines and its table.
void followCancellations(StoreBook& book, const Json& order);

}  // namespace pantrova::hub::internal
