/*
 * Converts the hub's state to JSON text and back. Reading fails only on malformed JSON, and then
 * leaves the caller's state untouched; members that are missing or of the wrong type become empty
 * or zero instead.
 */
#include "pantrova/hub/hub_persistence.h"
#include "records_json.h"
#include "persistence_document.h"

namespace pantrova::hub {

std::string serialiseHubState(const HubStateCopy& copy) {
  std::string out;
  internal::writeStateDocument(out, copy);
  return out;
}

bool parseHubState(std::string_view text, HubState& state) {
  // The false turns exceptions off, so a syntax error gives a discarded value.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) return false;
  state = HubState{};
  // Well-formed text that is no object, such as [], counts as loaded and gives a fresh state.
  if (!document.is_object()) return true;

  state.outletId = internal::stringMember(document, "outletId").value_or("");
  // Read when present, though writeStateDocument does not write it; otherwise the value of a fresh
  // HubState stays.
  if (auto lanKey = internal::stringMember(document, "lanKey")) state.lanKey = std::move(*lanKey);
  state.seq = internal::unsignedValue(internal::member(document, "seq")).value_or(0);
  state.kotNo = internal::unsignedValue(internal::member(document, "kotNo")).value_or(0);
  if (const Json* orders = internal::member(document, "orders"); orders != nullptr && orders->is_object()) {
    for (const auto& [id, order] : orders->items()) state.orders.put(makeHubOrder(id, order));
  }
  if (const Json* tickets = internal::member(document, "tickets"); tickets != nullptr && tickets->is_object()) {
    for (const auto& [id, ticket] : tickets->items()) state.tickets.put(makeHubTicket(id, ticket));
  }
  if (const Json* log = internal::member(document, "log"); log != nullptr && log->is_array()) {
    for (const Json& entry : *log) state.log.push_back(loadedHubChange(entry));
  }
  return true;
}

}  // namespace pantrova::hub
