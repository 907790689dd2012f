#pragma once
// The common frame of every changing order call: the open order loaded and
// checked, and at the end stored, its table moved along with it and the KOTs
// the change created printed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "http/request.h"
#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

// One changing call on the open order named by the path, in one write
// transaction; answers the whole order as the change left it.
http::Response changeOpenOrder(kernel::Call& call,
                               const std::function<void(store::Transaction&, nlohmann::json& order)>& change);
// The same for a send the counter repeats when the answer was lost
// (`sendCall` names it, the body's `requestId` keys it): a repeat answers the
// order as it stands and runs nothing (orders/repeated_sends.h).
http::Response changeOpenOrderOnce(kernel::Call& call, const std::string& sendCall,
                                   const std::function<void(store::Transaction&, nlohmann::json& order)>& change);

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
