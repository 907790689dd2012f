/*
 * Splits one KOT into a ticket for each kitchen station and shapes a ticket into the data the KOT
 * layout takes. kotTickets collects the KOT's lines, expands combos into their parts and groups
 * the entries by station; kotPrintData is then called for one ticket at a time and converts its
 * entries through kotItem. Expanded parts are altered copies of the order line, marked with
 * `comboPartOf`, which the later name lookup relies on. Dishes and stations are looked up in
 * `bootstrap`, so the tickets follow the menu passed in, not the one at ordering time.
 */
#include "printing/kot_document.h"

#include <cstdint>

#include "kernel/record_fields.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/receipts/print_sources.h"
#include "printing/record_labels.h"

namespace pantrova::cloud::printing {
namespace {

// A dish may no longer be on the menu, so callers test is_object() before using value() on the
// result: nlohmann's value() throws on anything but an object.
nlohmann::json dishOf(const nlohmann::json& bootstrap, const std::string& menuItemId) {
  return kernel::findById(bootstrap.value("items", nlohmann::json::array()), menuItemId);
}

// A station set on the entry itself wins over the dish's. kitchenEntriesOf depends on this to send
// each combo part to the station it worked out.
std::string stationIdOf(const nlohmann::json& bootstrap, const nlohmann::json& item) {
  if (auto own = kernel::textField(item, "kitchenStationId")) return *own;
  const nlohmann::json dish = dishOf(bootstrap, kernel::textOr(item, "menuItemId"));
  return kernel::textOr(dish, "kitchenStationId");
}

std::vector<nlohmann::json> itemsOfKot(const nlohmann::json& order, const nlohmann::json& kot) {
  std::vector<nlohmann::json> items;
  // A KOT with its own `items` array is taken at its word, even when the array is empty. Only
  // without one are the order's lines searched for this KOT's id.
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

// Line quantity × part quantity, to three decimals (halves upwards).
double partQuantity(const nlohmann::json& line, const nlohmann::json& part) {
  // Counts in whole thousandths, so 1.5 becomes 1500. A value that is not a number, or that the
  // engine refuses, counts as 1.
  const auto milli = [](const nlohmann::json& value) {
    const auto quantity = engine::toMilliQuantity(value.is_number() ? value.get<double>() : 1.0);
    return quantity.ok() ? quantity.value().count() : 1000;
  };
  // Two thousandths multiplied give millionths; adding 500 before dividing by 1000 rounds back to
  // thousandths. For 0.333 × 0.5 that is 333 × 500 = 166500, then 167000 / 1000 = 167, so 0.167.
  const std::int64_t product = milli(line.value("quantity", nlohmann::json(1))) * milli(part.value("quantity", nlohmann::json(1)));
  return engine::toQuantity(engine::MilliQty::of((product + 500) / 1000));
}

// A combo line reaches the kitchen as its parts, each on its own dish's
// station (the combo's when the part has none), named "<part> [<combo>]".
std::vector<nlohmann::json> kitchenEntriesOf(const nlohmann::json& bootstrap, const nlohmann::json& item) {
  const nlohmann::json combo = dishOf(bootstrap, kernel::textOr(item, "menuItemId"));
  const nlohmann::json parts = combo.is_object() ? combo.value("comboItems", nlohmann::json::array()) : nlohmann::json();
  // An ordinary dish, a dish missing from the menu and a combo without parts all go to the kitchen
  // as the one line they are.
  if (!combo.is_object() || !combo.value("isCombo", false) || !parts.is_array() || parts.empty()) return {item};
  const std::string lineName = kernel::textOr(item, "itemNameSnapshot", kernel::textOr(combo, "name"));
  const std::string comboStation = stationIdOf(bootstrap, item);
  std::vector<nlohmann::json> entries;
  for (const auto& part : parts) {
    const nlohmann::json dish = dishOf(bootstrap, kernel::textOr(part, "menuItemId"));
    const nlohmann::json variant =
        kernel::findById(dish.is_object() ? dish.value("variants", nlohmann::json::array()) : nlohmann::json::array(),
                         kernel::textOr(part, "variantId"));
    // Starting from a copy of the line lets every part keep its modifiers, instructions, seat,
    // course and status. What differs by part is overwritten below, including the station: a
    // station left over from the line would hold all parts at the combo's.
    nlohmann::json entry = item;
    entry["menuItemId"] = part.value("menuItemId", nlohmann::json());
    // A part whose dish is not found still prints, as "?" with the combo's name, so the kitchen
    // sees that something belongs there. Rice in a combo called Lunch reads "Rice [Lunch]".
    entry["itemNameSnapshot"] = kernel::textOr(dish, "name", "?") + " [" + lineName + "]";
    entry["variantNameSnapshot"] = variant.is_object() ? variant.value("name", nlohmann::json()) : nlohmann::json();
    entry["quantity"] = partQuantity(item, part);
    entry["kitchenStationId"] = kernel::textOr(dish, "kitchenStationId", comboStation);
    // regionalNameOf tests only that this key is present, so even a line without an id marks its
    // parts.
    entry["comboPartOf"] = item.value("id", nlohmann::json());
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string regionalNameOf(const nlohmann::json& bootstrap, const nlohmann::json& station, const nlohmann::json& item) {
  const nlohmann::json dish = dishOf(bootstrap, kernel::textOr(item, "menuItemId"));
  // Only translations that are text are offered to the engine, which picks by the station's
  // `kotLanguage`. It also gets the dish's single `regionalName` and whether the entry is a combo
  // part.
  std::map<std::string, std::string, std::less<>> names;
  if (dish.is_object() && dish.contains("names") && dish["names"].is_object()) {
    for (const auto& [language, name] : dish["names"].items()) {
      if (name.is_string()) names.emplace(language, name.get<std::string>());
    }
  }
  return engine::receipts::kotRegionalName(names, kernel::textOr(station, "kotLanguage"), kernel::textOr(dish, "regionalName"),
                                           item.contains("comboPartOf"));
}

nlohmann::json kotItem(const nlohmann::json& bootstrap, const nlohmann::json& station, const nlohmann::json& item) {
  nlohmann::json modifiers = nlohmann::json::array();
  nlohmann::json allergens = nlohmann::json::array();
  // Each modifier goes to exactly one list, so an allergy warning is not repeated among the
  // ordinary ones. "Less spicy" and a flagged "Nuts" give one modifier and one allergen, and that
  // allergen alone sets `allergy` even when the line has no allergy flag.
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

// A refill counts as no charge too; one charged item makes the answer false. An empty list is also
// false, so a ticket without items is not marked as no charge.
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
  // Runs parallel to `tickets`: the same index means the same station, so both must grow together.
  // Tickets keep the order in which stations first appear; entries for stations A, B, A make two
  // tickets, A with the first and third, B with the second.
  std::vector<std::string> stationIds;
  const nlohmann::json stations = bootstrap.value("stations", nlohmann::json::array());
  for (const auto& line : itemsOfKot(order, kot)) {
    for (const auto& item : kitchenEntriesOf(bootstrap, line)) {
      const std::string stationId = stationIdOf(bootstrap, item);
      std::size_t at = 0;
      while (at < stationIds.size() && stationIds[at] != stationId) ++at;
      if (at == stationIds.size()) {
        stationIds.push_back(stationId);
        // An id with no matching station still gets a ticket, so its items are not lost; entries
        // without any station share the ticket of the empty id.
        tickets.push_back({kernel::findById(stations, stationId), {}});
      }
      tickets[at].items.push_back(item);
    }
  }
  return tickets;
}

nlohmann::json kotPrintData(const nlohmann::json& bootstrap, const nlohmann::json& order, const nlohmann::json& kot,
                            const KotTicket& ticket, const TicketFacts& facts) {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : ticket.items) items.push_back(kotItem(bootstrap, ticket.station, item));
  const nlohmann::json outlet = bootstrap.value("outlet", nlohmann::json::object());
  // `nc` is decided for this ticket alone unless the whole KOT is marked: of two tickets from one
  // KOT, the one with only free items shows it and the other does not. `cancelled` accepts either
  // the KOT's status or its flag.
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
