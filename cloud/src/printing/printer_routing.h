#pragma once
// Which printer prints what. Only active printers are chosen, in id order.
//   bill:    the acting terminal's assigned printer (unless a KOT-only one),
//            else the default bill printer, else the first for bills;
//   station: its own printer, else the station's failover, else that
//            printer's own failover, else the first for KOTs, else the bill
//            printer.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pantrova::cloud::printing {

std::optional<nlohmann::json> billPrinter(const nlohmann::json& printers,
                                          const std::optional<std::string>& assignedPrinterId);
// `station` is a KitchenStation of the outlet data, or null.
std::optional<nlohmann::json> stationPrinter(const nlohmann::json& printers, const nlohmann::json& station,
                                             const std::optional<std::string>& assignedPrinterId);

// The job's `target`: the printer's connection.
nlohmann::json targetOf(const nlohmann::json& printer);

}  // namespace pantrova::cloud::printing
