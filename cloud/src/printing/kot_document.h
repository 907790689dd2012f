#pragma once
// The kitchen ticket of one station: the KOT print data from the order, the
// KOT and the outlet data, laid out by the engine.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pantrova/engine/clock.h"

namespace pantrova::cloud::printing {

struct KotTicket {
  nlohmann::json station;            // KitchenStation, or null
  std::vector<nlohmann::json> items;  // the order items on this station's ticket
};

// The KOT's items grouped by kitchen station, stations in order of first
// appearance. A KOT carrying its own `items` (a cancellation slip of part of
// a line) prints those; otherwise the order's items with this `kotId`.
std::vector<KotTicket> kotTickets(const nlohmann::json& bootstrap, const nlohmann::json& order,
                                  const nlohmann::json& kot);

struct TicketFacts {
  std::string firedByName;
  bool reprint = false;
};

// KotPrintData of one ticket.
nlohmann::json kotPrintData(const nlohmann::json& bootstrap, const nlohmann::json& order, const nlohmann::json& kot,
                            const KotTicket& ticket, const TicketFacts& facts);

}  // namespace pantrova::cloud::printing
