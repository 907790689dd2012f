/*
 * Builds the hub's shared records from JSON. An order or ticket keeps its whole value as compact
 * text, ready to be inserted into answers and the state file, next to the few fields pulled out of
 * it. Fields of the wrong type are treated as missing, so an odd value still gives a record.
 */
#include "pantrova/hub/hub_records.h"

#include "records_json.h"

namespace pantrova::hub {

using internal::member;
using internal::memberOrNull;
using internal::sharedText;
using internal::stringMember;

// The replace handler puts U+FFFD for invalid UTF-8 in strings, where the default handler would
// throw.
std::string compactJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

HubOrderPtr makeHubOrder(std::string id, const Json& value) {
  auto order = std::make_shared<HubOrder>();
  order->id = std::move(id);
  order->json = sharedText(compactJson(value));
  order->version = internal::unsignedValue(member(value, "version"));
  order->tableId = stringMember(value, "tableId");
  // A missing status compares unequal, so such an order is not open.
  order->open = stringMember(value, "status") == "OPEN";
  order->tableCode = memberOrNull(value, "tableCode");
  if (const Json* kots = member(value, "kots"); kots != nullptr && kots->is_array()) {
    for (const Json& kot : *kots) {
      // Entries without a text id are skipped, so positions here can differ from those in the JSON
      // array.
      if (auto kotId = stringMember(kot, "id")) order->kots.push_back({std::move(*kotId), memberOrNull(kot, "number")});
    }
  }
  return order;
}

HubTicketPtr makeHubTicket(std::string id, const Json& value) {
  auto ticket = std::make_shared<HubTicket>();
  ticket->id = std::move(id);
  ticket->json = sharedText(compactJson(value));
  ticket->orderId = stringMember(value, "orderId");
  ticket->served = stringMember(value, "status") == "SERVED";
  ticket->tableCode = memberOrNull(value, "tableCode");
  if (const Json* items = member(value, "items"); items != nullptr && items->is_array()) {
    for (const Json& item : *items) {
      if (auto lineId = stringMember(item, "lineId")) ticket->itemLineIds.push_back(std::move(*lineId));
    }
  }
  return ticket;
}

// Head, data and tail join into one object, {"at":…,"data":…,"kind":…,"seq":7} for seq 7. `kind`
// is inserted unescaped and must hold no quotes or backslashes.
HubChangePtr makeHubChange(std::uint64_t seq, const std::string& at, const char* kind, SharedText data) {
  auto change = std::make_shared<HubChange>();
  change->seq = seq;
  change->head = "{\"at\":" + compactJson(at) + ",\"data\":";
  change->data = std::move(data);
  change->tail = ",\"kind\":\"" + std::string(kind) + "\",\"seq\":" + std::to_string(seq) + "}";
  return change;
}

HubChangePtr loadedHubChange(const Json& entry) {
  auto change = std::make_shared<HubChange>();
  change->seq = internal::unsignedValue(member(entry, "seq")).value_or(0);
  // The loaded entry is already the whole object, so it all goes into data and head and tail are
  // left unset.
  change->data = sharedText(compactJson(entry));
  return change;
}

}  // namespace pantrova::hub
