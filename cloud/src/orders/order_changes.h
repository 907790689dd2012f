#pragma once
// The common end of every changing order call: store the order, move its
// table along with it and print the KOTs the change created.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

void commitOrder(kernel::Call& call, store::Transaction& tx, nlohmann::json& order,
                 std::optional<long long> expectedVersion, const std::vector<std::string>& newKotIds = {});
void commitNewOrder(kernel::Call& call, store::Transaction& tx, nlohmann::json& order,
                    const std::vector<std::string>& newKotIds);

// The table state an order in this status keeps its table in; none for a
// settled order, whose table billing hands over for cleaning.
std::optional<std::string> tableStatusFor(const std::string& orderStatus);

// VALIDATION_FAILED for a settled or cancelled order.
void requireOpenOrder(const nlohmann::json& order);
// STALE_VERSION unless the order or item is at the version the caller saw.
void requireVersion(const nlohmann::json& record, long long version);
nlohmann::json& itemOf(nlohmann::json& order, const std::string& itemId);
bool wasSent(const nlohmann::json& item);
bool hasSentItems(const nlohmann::json& order);
// "Table T4", "Room 204", "Token 7" or "Order #12": how staff name the order.
std::string orderLabel(const nlohmann::json& order);

}  // namespace pantrova::cloud::orders
