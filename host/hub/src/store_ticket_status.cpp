/*
 * Sets one ticket's status on request: the status is checked first, then the ticket is looked up,
 * and a changed copy is stored and logged only after both succeed.
 */
#include <array>
#include <string>

#include "records_json.h"
#include "store_ops.h"

namespace pantrova::hub::internal {
namespace {

bool isTicketStatus(const std::string& status) {
  static constexpr std::array<const char*, 4> kStatuses{"NEW", "COOKING", "READY", "SERVED"};
  for (const char* known : kStatuses) {
    if (status == known) return true;
  }
  return false;
}

}  // namespace

HubReply setTicketStatus(StoreBook& book, std::string_view id, const Json& body) {
  // A missing status becomes "", which is not in the list and so gets the 400.
  const std::string status = stringMember(body, "status").value_or("");
  if (!isTicketStatus(status)) return HubReply::error({400, "Unknown status", {}});
  const HubTicketPtr found = book.state.tickets.find(id);
  if (!found) return HubReply::error({404, "Ticket not found", {}});

  // Editing the whole parsed record keeps the members that are not set here.
  Json ticket = Json::parse(*found->json);
  if (!ticket.is_object()) ticket = Json::object();  // only a hand-edited file holds such a ticket
  ticket["status"] = status;
  ticket["updatedAt"] = book.now.text;
  HubTicketPtr kept = makeHubTicket(found->id, ticket);
  book.storeTicket(kept);
  book.appendChange("ticket", kept->json);
  return HubReply::body(*kept->json);
}

}  // namespace pantrova::hub::internal
