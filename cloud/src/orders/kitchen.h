#pragma once
// KOTs: the tickets that carry an order's items to the kitchen. Firing and
// cancelling change the order in memory; the caller saves it and then
// queues the print jobs of the new KOTs (commitOrder does both).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

// Sends the new items (not held) as one KOT; with a course, that course's
// pending and held items. Nothing to send: no KOT. Returns the KOT's id.
std::optional<std::string> fireKot(kernel::Call& call, store::Transaction& tx, nlohmann::json& order,
                                   std::optional<long long> courseNumber);

// A cancellation slip telling the kitchen to stop the given sent items
// (each with the cancelled quantity).
std::string cancellationSlip(kernel::Call& call, store::Transaction& tx, nlohmann::json& order,
                             const std::vector<nlohmann::json>& cancelledItems);

// Sets every KOT of the order that is not cancelled to `status` ("SERVED",
// "CANCELLED"), with a "kot.updated" each.
void settleKots(kernel::Call& call, nlohmann::json& order, const std::string& status);

// The order's KOT with that id; NOT_FOUND otherwise.
const nlohmann::json& kotOf(const nlohmann::json& order, const std::string& kotId);

// Print jobs for the KOTs, on the order as saved.
void printKots(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order,
               const std::vector<std::string>& kotIds, bool reprint);

}  // namespace pantrova::cloud::orders
