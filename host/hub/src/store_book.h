#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pantrova/hub/hub_records.h"
#include "store_moment.h"

namespace pantrova::hub::internal {

using TicketsByOrder = std::map<std::string, std::set<std::string>>;

[[nodiscard]] TicketsByOrder indexTicketsByOrder(const RecordShelf<HubTicket>& tickets);

// The state as one mutation sees it (under the lock), with the moment it runs
// at. Keeps the ticket index in step with the ticket map.
class StoreBook {
 public:
  StoreBook(HubState& state, TicketsByOrder& ticketsByOrder, Moment now)
      : state(state), now(std::move(now)), ticketsByOrder_(ticketsByOrder) {}

  HubState& state;
  const Moment now;

  // Numbers the change, logs it (keeping the newest entries) and marks the state dirty.
  void appendChange(const char* kind, SharedText data);
  // Stores the ticket under its id, replacing one with the same id.
  void storeTicket(HubTicketPtr ticket);
  // The tickets of one order, in id order.
  [[nodiscard]] std::vector<HubTicketPtr> ticketsOf(const std::string& orderId) const;
  void removeTicketsOf(const std::string& orderId);

 private:
  void unindex(const HubTicket& ticket);
  TicketsByOrder& ticketsByOrder_;
};

}  // namespace pantrova::hub::internal
