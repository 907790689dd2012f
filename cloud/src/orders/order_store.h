#pragma once
// Orders as stored: the whole Order record (items, kots, invoices' summary,
// totals, offers) with its integer version. Other families (billing, floor)
// read and change orders only through these functions.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/call.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

// NOT_FOUND ("This order no longer exists.") when missing or of another outlet.
nlohmann::json loadOrder(store::Transaction& tx, const std::string& outletId, const std::string& orderId);

// Recomputes totals and offers with the engine, bumps `version`, stamps
// `updatedAt` and stores it. `expectedVersion` (when given) must equal the
// stored version, else STALE_VERSION and nothing changes.
void saveOrder(app::Call& call, store::Transaction& tx, nlohmann::json& order,
               std::optional<long long> expectedVersion);

// The open order of a table, if any.
std::optional<std::string> openOrderOfTable(store::Transaction& tx, const std::string& outletId,
                                            const std::string& tableId);

}  // namespace pantrova::cloud::orders
