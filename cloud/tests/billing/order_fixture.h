#pragma once
// Orders of the demo outlet for the billing, printing and guest contract
// tests, on top of the order calls of the orders tests: a dine-in order with
// its KOT sent, billed, and its bills.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "orders/order_calls.h"

namespace pantrova::cloud::testing {


// Dishes of the demo menu.
inline constexpr const char* kShorba = "item-tomato-shorba";      // ₹180, GST 5 %, main kitchen
inline constexpr const char* kKebab = "item-hara-bhara-kebab";    // ₹260, GST 5 %, main kitchen
inline constexpr const char* kPaneerTikka = "item-paneer-tikka";  // ₹320, GST 5 %, tandoor
inline constexpr const char* kLager = "item-lager-pint";          // ₹260, liquor VAT 5 %, bar

struct Line {
  std::string menuItemId;
  double quantity = 1;
  std::optional<int> seat = std::nullopt;
};

// A dine-in order on the table with its first KOT sent.
inline nlohmann::json openTableOrder(SignedInTerminal& terminal, const std::string& tableId,
                                     const std::vector<Line>& lines) {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& l : lines) {
    items.push_back(cartLine(l.menuItemId, l.quantity,
                             {{"seatNumber", l.seat ? nlohmann::json(*l.seat) : nlohmann::json(nullptr)}}));
  }
  return openTable(terminal, tableId, std::move(items));
}

inline nlohmann::json billOrder(SignedInTerminal& terminal, const nlohmann::json& order,
                                const nlohmann::json& split = {{"mode", "FULL"}}) {
  const HttpResult billed = terminal.post(orderPath(order) + "/bill", {{"split", split}, {"print", true}});
  EXPECT_EQ(billed.status, 200) << billed.text;
  return billed.body;
}

// The order's invoices that are not voided.
inline std::vector<nlohmann::json> liveInvoices(const nlohmann::json& order) {
  std::vector<nlohmann::json> invoices;
  for (const auto& invoice : order.value("invoices", nlohmann::json::array())) {
    if (invoice.value("status", "") != "VOIDED") invoices.push_back(invoice);
  }
  return invoices;
}

inline std::string idOf(const nlohmann::json& record) { return record.at("id").get<std::string>(); }

// The outlet's print mode ("AGENT" or "BROWSER") for the rest of a test.
inline void setPrintMode(SignedInTerminal& owner, const std::string& mode) {
  const nlohmann::json outlet = owner.get("/outlet").body;
  ASSERT_EQ(owner.call("PUT", "/outlet/settings", {{"version", outlet["version"]}, {"printMode", mode}}).status, 200);
}

inline std::string tableStatus(SignedInTerminal& terminal, const std::string& tableId) {
  return floorTable(terminal, tableId).value("status", "");
}

}  // namespace pantrova::cloud::testing
