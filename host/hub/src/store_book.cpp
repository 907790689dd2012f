/*
 * Changes the hub's state for one mutation and keeps the index from order id to ticket ids true to
 * the ticket shelf. Its methods take no lock; the caller must hold the store's.
 */
#include "store_book.h"

#include "pantrova/hub/hub_store_limits.h"

namespace pantrova::hub::internal {

TicketsByOrder indexTicketsByOrder(const RecordShelf<HubTicket>& tickets) {
  TicketsByOrder index;
  tickets.forEach([&](const HubTicketPtr& ticket) {
    if (ticket->orderId) index[*ticket->orderId].insert(ticket->id);
  });
  return index;
}

void StoreBook::appendChange(const char* kind, SharedText data) {
  // Numbers rise by one without gaps, and HubStore::changePage relies on that to tell whether
  // entries are missing.
  state.seq += 1;
  state.log.push_back(makeHubChange(state.seq, now.text, kind, std::move(data)));
  while (state.log.size() > limits::kMaxLogEntries) state.log.pop_front();
  state.dirty = true;
}

void StoreBook::storeTicket(HubTicketPtr ticket) {
  // The old ticket may belong to another order. If ticket 7 moves from order A to B, its id has to
  // leave A's set first.
  if (const HubTicketPtr replaced = state.tickets.find(ticket->id)) unindex(*replaced);
  if (ticket->orderId) ticketsByOrder_[*ticket->orderId].insert(ticket->id);
  state.tickets.put(std::move(ticket));
}

std::vector<HubTicketPtr> StoreBook::ticketsOf(const std::string& orderId) const {
  std::vector<HubTicketPtr> found;
  const auto ids = ticketsByOrder_.find(orderId);
  if (ids == ticketsByOrder_.end()) return found;
  for (const std::string& id : ids->second) found.push_back(state.tickets.find(id));
  return found;
}

void StoreBook::removeTicketsOf(const std::string& orderId) {
  const auto ids = ticketsByOrder_.find(orderId);
  if (ids == ticketsByOrder_.end()) return;
  // The shelf is emptied before the index entry goes, since the loop reads its ids from that
  // entry.
  for (const std::string& id : ids->second) state.tickets.erase(id);
  ticketsByOrder_.erase(ids);
}

void StoreBook::unindex(const HubTicket& ticket) {
  if (!ticket.orderId) return;
  const auto ids = ticketsByOrder_.find(*ticket.orderId);
  if (ids == ticketsByOrder_.end()) return;
  ids->second.erase(ticket.id);
  // Empty sets are dropped, so the index holds only orders that have tickets.
  if (ids->second.empty()) ticketsByOrder_.erase(ids);
}

}  // namespace pantrova::hub::internal
