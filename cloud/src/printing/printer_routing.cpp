/*
 * Picks the printer for a bill or a station and extracts its connection for the job. Both choices
 * start from the active printers sorted by id and try the most specific candidate first, so the
 * order of the incoming list does not matter as long as ids are distinct. A station with no match
 * of its own falls through to the bill choice. An empty result means that no active printer
 * fitted.
 */
#include "printing/printer_routing.h"

#include <algorithm>
#include <vector>

namespace pantrova::cloud::printing {
namespace {

// A record without isActive counts as active. Ids are compared as text, so "p10" comes before
// "p2".
std::vector<nlohmann::json> activeById(const nlohmann::json& printers) {
  std::vector<nlohmann::json> active;
  for (const auto& p : printers) {
    if (p.value("isActive", true)) active.push_back(p);
  }
  std::sort(active.begin(), active.end(),
            [](const nlohmann::json& a, const nlohmann::json& b) { return a.value("id", "") < b.value("id", ""); });
  return active;
}

// A null record and a missing or non-text member all give no value, which lets stationPrinter
// accept a null station. The contains test must come before the const [] access, which is
// undefined for a missing key.
std::optional<std::string> textMember(const nlohmann::json& record, const char* key) {
  if (!record.is_object() || !record.contains(key) || !record[key].is_string()) return std::nullopt;
  return record[key].get<std::string>();
}

std::optional<nlohmann::json> byId(const std::vector<nlohmann::json>& active, const std::optional<std::string>& id) {
  if (!id) return std::nullopt;
  for (const auto& p : active) {
    if (p.value("id", "") == *id) return p;
  }
  return std::nullopt;
}

template <class Predicate>
std::optional<nlohmann::json> firstWhere(const std::vector<nlohmann::json>& active, Predicate take) {
  for (const auto& p : active) {
    if (take(p)) return p;
  }
  return std::nullopt;
}

// BOTH fits whichever role is asked for, and a record without a role counts as BOTH.
bool hasRole(const nlohmann::json& printer, const char* role) {
  const std::string r = printer.value("role", "BOTH");
  return r == role || r == "BOTH";
}

std::optional<nlohmann::json> billPrinterOf(const std::vector<nlohmann::json>& active,
                                            const std::optional<std::string>& assignedPrinterId) {
  // The id is looked up among active printers only, so an assigned printer that is switched off is
  // passed over just like a KOT-only one.
  if (auto assigned = byId(active, assignedPrinterId); assigned && assigned->value("role", "BOTH") != "KOT") {
    return assigned;
  }
  if (auto preset = firstWhere(active, [](const auto& p) { return p.value("isDefaultBill", false); })) return preset;
  return firstWhere(active, [](const auto& p) { return hasRole(p, "BILL"); });
}

// The printer a station names, or its stand-in when that one is switched off.
std::optional<nlohmann::json> namedOrFailover(const nlohmann::json& printers,
                                              const std::vector<nlohmann::json>& active,
                                              const nlohmann::json& station) {
  const auto own = textMember(station, "defaultPrinterId");
  if (auto printer = byId(active, own)) return printer;
  if (auto failover = byId(active, textMember(station, "failoverPrinterId"))) return failover;
  // The station's own printer is not active at this point, so its record is sought in the full
  // list to read its failover. If p1 is off and names p2, p2 is returned when active. When p2 is
  // off too, the result is empty: p2's own failover is not followed.
  for (const auto& p : printers) {
    if (own && p.value("id", "") == *own) return byId(active, textMember(p, "failoverPrinterId"));
  }
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> billPrinter(const nlohmann::json& printers,
                                          const std::optional<std::string>& assignedPrinterId) {
  return billPrinterOf(activeById(printers), assignedPrinterId);
}

std::optional<nlohmann::json> stationPrinter(const nlohmann::json& printers, const nlohmann::json& station,
                                             const std::optional<std::string>& assignedPrinterId) {
  const auto active = activeById(printers);
  if (auto printer = namedOrFailover(printers, active, station)) return printer;
  if (auto kot = firstWhere(active, [](const auto& p) { return hasRole(p, "KOT"); })) return kot;
  return billPrinterOf(active, assignedPrinterId);
}

// Members the record lacks get defaults: BROWSER, port 9100 and null addresses.
nlohmann::json targetOf(const nlohmann::json& printer) {
  return {{"connectionType", printer.value("connectionType", "BROWSER")},
          {"ipAddress", printer.value("ipAddress", nlohmann::json())},
          {"port", printer.value("port", nlohmann::json(9100))},
          {"deviceAddress", printer.value("deviceAddress", nlohmann::json())}};
}

}  // namespace pantrova::cloud::printing
