/*
 * Writes a copy of the state as one JSON object into a string or a sink with the same +=,
 * inserting the stored JSON texts of orders, tickets and changes without serialising them again.
 */
#pragma once
#include <string>

#include "pantrova/hub/hub_store.h"
#include "records_text.h"

namespace pantrova::hub::internal {

// {outletId, seq, kotNo, orders, tickets, log}, written piece by piece.
template <typename Out>
void writeStateDocument(Out& out, const HubStateCopy& copy) {
  out += std::string_view("{\"outletId\":" + compactJson(copy.outletId) + ",\"seq\":" + std::to_string(copy.seq) +
                          ",\"kotNo\":" + std::to_string(copy.kotNo) + ",\"orders\":");
  appendObject(out, copy.orders);
  out += std::string_view(",\"tickets\":");
  appendObject(out, copy.tickets);
  out += std::string_view(",\"log\":");
  appendChanges(out, copy.log);
  out += '}';
}

}  // namespace pantrova::hub::internal
