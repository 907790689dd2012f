#include "printing/kot_document.h"

#include "kernel/record_fields.h"
#include "pantrova/engine/receipts/print_sources.h"
#include "printing/record_labels.h"

namespace pantrova::cloud::printing {
namespace {

std::string stationIdOf(const nlohmann::json& bootstrap, const nlohmann::json& item) {
  if (auto own = kernel::textField(item, "kitchenStationId")) return *own;
  const nlohmann::json dish = kernel::findById(bootstrap.value("items", nlohmann::json::array()), kernel::textOr(item, "menuItemId"));
  return kernel::textOr(dish, "kitchenStationId");
}

std::vector<nlohmann::json> itemsOfKot(const nlohmann::json& order, const nlohmann::json& kot) {
  std::vector<nlohmann::json> items;
  if (kot.contains("items") && kot["items"].is_array()) {
    for (const auto& item : kot["items"]) items.push_back(item);
    return items;
  }
  const std::string kotId = kernel::textOr(kot, "id");
  for (const auto& item : order.value("items", nlohmann::json::array())) {
    if (kernel::textField(item, "kotId") == kotId) items.push_back(item);
  }
  return items;
}

std::string regionalNameOf(const nlohmann::json& bootstrap, const nlohmann::json& station, const nlohmann::json& item) {
  const nlohmann::json dish = kernel::findById(bootstrap.value("items", nlohmann::json::array()), kernel::textOr(item, "menuItemId"));
  std::map<std::string, std::string, std::less<>> names;
  if (dish.is_object() && dish.contains("names") && dish["names"].is_object()) {
    for (const auto& [language, name] : dish["names"].items()) {
      if (name.is_string()) names.emplace(language, name.get<std::string>());
    }
  }
  return engine::receipts::kotRegionalName(names, kernel::textOr(station, "kotLanguage"), kernel::textOr(dish, "regionalName"), false);
}

nlohmann::json kotItem(const nlohmann::json& bootstrap, const nlohmann::json& station, const nlohmann::json& item) {
  nlohmann::json modifiers = nlohmann::json::array();
  nlohmann::json allergens = nlohmann::json::array();
  for (const auto& m : item.value("modifiers", nlohmann::json::array())) {
    (m.value("isAllergyWarning", false) ? allergens : modifiers).push_back(kernel::textOr(m, "name"));
  }
  return {{"quantity", item.value("quantity", nlohmann::json(1))},
          {"name", kernel::textOr(item, "itemNameSnapshot", kernel::textOr(item, "name"))},
          {"regionalName", regionalNameOf(bootstrap, station, item)},
          {"variantName", kernel::textOr(item, "variantNameSnapshot")},
          {"modifiers", modifiers},
          {"instructions", kernel::textOr(item, "specialInstructions")},
          {"seatNumber", item.value("seatNumber", nlohmann::json())},
          {"courseNumber", item.value("courseNumber", nlohmann::json(1))},
          {"allergy", item.value("hasAllergyFlag", false) || !allergens.empty()},
          {"allergens", allergens},
          {"cancelled", kernel::textOr(item, "status") == "CANCELLED"},
          {"price", item.value("lineTotal", nlohmann::json())}};
}

bool allNoCharge(const std::vector<nlohmann::json>& items) {
  for (const auto& item : items) {
    if (!item.value("isNc", false) && !item.value("isRefill", false)) return false;
  }
  return !items.empty();
}

}  // namespace

std::vector<KotTicket> kotTickets(const nlohmann::json& bootstrap, const nlohmann::json& order,
                                  const nlohmann::json& kot) {
  std::vector<KotTicket> tickets;
  std::vector<std::string> stationIds;
  const nlohmann::json stations = bootstrap.value("stations", nlohmann::json::array());
  for (const auto& item : itemsOfKot(order, kot)) {
    const std::string stationId = stationIdOf(bootstrap, item);
    std::size_t at = 0;
    while (at < stationIds.size() && stationIds[at] != stationId) ++at;
    if (at == stationIds.size()) {
      stationIds.push_back(stationId);
      tickets.push_back({kernel::findById(stations, stationId), {}});
    }
    tickets[at].items.push_back(item);
  }
  return tickets;
}

nlohmann::json kotPrintData(const nlohmann::json& bootstrap, const nlohmann::json& order, const nlohmann::json& kot,
                            const KotTicket& ticket, const TicketFacts& facts) {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : ticket.items) items.push_back(kotItem(bootstrap, ticket.station, item));
  const nlohmann::json outlet = bootstrap.value("outlet", nlohmann::json::object());
  return {{"stationName", kernel::textOr(ticket.station, "name")},
          {"kotNumber", kot.value("kotNumber", nlohmann::json())},
          {"orderNumber", order.value("orderNumber", nlohmann::json())},
          {"orderType", orderTypeLabel(kernel::textOr(order, "orderType"))},
          {"tableCode", order.value("tableCode", nlohmann::json())},
          {"tokenNumber", order.value("tokenNumber", nlohmann::json())},
          {"roomNumber", order.value("roomNumber", nlohmann::json())},
          {"pax", order.value("pax", nlohmann::json(0))},
          {"waiterName", kernel::textOr(order, "waiterName")},
          {"firedByName", facts.firedByName},
          {"firedAt", kot.value("firedAt", nlohmann::json())},
          {"zone", kernel::textOr(outlet, "timezone", "Asia/Kolkata")},
          {"nc", kot.value("isNc", false) || allNoCharge(ticket.items)},
          {"reprint", facts.reprint},
          {"cancelled", kernel::textOr(kot, "status") == "CANCELLED" || kot.value("cancelled", false)},
          {"notes", kernel::textOr(order, "notes")},
          {"items", items}};
}

}  // namespace pantrova::cloud::printing
