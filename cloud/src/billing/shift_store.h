#pragma once
// Cashier shifts: opened with the cash already in the drawer; one open
// shift per cashier and outlet.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::billing {

std::string shiftTableSql();

std::optional<nlohmann::json> openShiftOf(store::Transaction& tx, const std::string& outletId,
                                          const std::string& userId);

std::optional<nlohmann::json> findShift(store::Transaction& tx, const std::string& outletId,
                                        const std::string& shiftId);

// VALIDATION_FAILED for a float below 0 or a shift already open.
nlohmann::json openShift(kernel::Call& call, store::Transaction& tx, const nlohmann::json& openingFloat);

}  // namespace pantrova::cloud::billing
