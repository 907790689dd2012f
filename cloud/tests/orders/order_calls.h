#pragma once
// The order calls the contract tests make again and again, in the counter's
// own wire form, for suites on a SharedCloud (the tests of a suite keep
// apart by using tables of their own). Header-only: the floor and flow tests
// use it too.
#include <atomic>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/shared_cloud.h"
#include "support/signed_in_terminal.h"

namespace pantrova::cloud::testing {

inline std::string orderPath(const nlohmann::json& order) { return "/orders/" + order["id"].get<std::string>(); }

// A fresh id in the form the counter makes them (8+ characters).
inline std::string freshId(const std::string& prefix) {
  static std::atomic<int> next{1};
  return prefix + "-" + std::to_string(100000 + next++);
}

// A cart line as the counter sends it.
inline nlohmann::json cartLine(const std::string& menuItemId, double quantity = 1, nlohmann::json extra = {}) {
  nlohmann::json line = {{"id", freshId("line")}, {"menuItemId", menuItemId}, {"quantity", quantity},
                         {"modifierIds", nlohmann::json::array()}, {"courseNumber", 1}, {"hold", false},
                         {"isNc", false}};
  if (extra.is_object()) line.update(extra);
  return line;
}

inline nlohmann::json dineInBody(const std::string& tableId, nlohmann::json items, bool fireKot = true) {
  return {{"id", freshId("order")}, {"orderType", "DINE_IN"}, {"tableId", tableId}, {"pax", 2},
          {"items", std::move(items)}, {"fireKot", fireKot}};
}

// Opens a table with the items; the new order (the test fails when it cannot).
inline nlohmann::json openTable(SignedInTerminal& terminal, const std::string& tableId, nlohmann::json items,
                                bool fireKot = true) {
  auto answer = terminal.post("/orders", dineInBody(tableId, std::move(items), fireKot));
  EXPECT_EQ(answer.status, 201) << answer.text;
  return answer.body;
}

// A manager's one-time approval for the action, typed on this counter.
inline std::string managerApproval(SignedInTerminal& terminal, const std::string& action,
                                   const nlohmann::json& entityId = nullptr, const nlohmann::json& maxValue = nullptr) {
  nlohmann::json body = {{"pin", kManagerPin}, {"action", action}};
  if (!entityId.is_null()) body["entityId"] = entityId;
  if (!maxValue.is_null()) body["maxValue"] = maxValue;
  auto answer = terminal.post("/auth/manager-verify", body);
  EXPECT_EQ(answer.status, 200) << answer.text;
  return answer.body.value("approvalToken", std::string());
}

// The table's record in GET /floor.
inline nlohmann::json floorTable(SignedInTerminal& terminal, const std::string& tableId) {
  auto floor = terminal.get("/floor");
  for (const auto& table : floor.body.value("tables", nlohmann::json::array())) {
    if (table.value("id", std::string()) == tableId) return table;
  }
  ADD_FAILURE() << "table " << tableId << " is not on the floor";
  return nullptr;
}

inline const nlohmann::json& itemWithId(const nlohmann::json& order, const std::string& itemId) {
  for (const auto& item : order.at("items")) {
    if (item.value("id", std::string()) == itemId) return item;
  }
  static const nlohmann::json none;
  ADD_FAILURE() << "item " << itemId << " is not on the order";
  return none;
}

}  // namespace pantrova::cloud::testing
