#pragma once
// Orders as stored: the whole Order record (items, kots, invoices' summary,
// totals, offers) with its integer version. Other families (billing, floor)
// read and change orders only through these functions.
//
// The stored record is the wire form of GET /orders/{id}. Members beyond the
// counter's own that other families may rely on:
// - order: `outletId`, `businessDate`, `seatedAt`, `updatedAt`, `source` ("POS"),
//   `createdById`, `cancelReason`, `mergedIntoOrderId` (a merged order, CANCELLED).
// - item: `kitchenStationId`, `taxGroupId`, `isLiquor`, `dietaryType`,
//   `modifiers` [{id, name, isAllergyWarning, extraPrice}], `hold`.
// - kot: {id, kotNumber, status, firedAt, isRefill, kind ("ORDER" or
//   "CANCELLATION"), cancelled (true on a cancellation slip), courseNumber
//   (or null), isNc, firedById, firedByName, items} — `items` are copies of
//   the order items as the ticket carried them (a cancellation slip holds
//   the cancelled part, status CANCELLED, with the cancelled quantity).
//   Moved or merged items keep their `kotId`; the KOT is copied along.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::orders {

// NOT_FOUND ("This order no longer exists.") when missing or of another outlet.
nlohmann::json loadOrder(store::Transaction& tx, const std::string& outletId, const std::string& orderId);

// Recomputes totals and offers with the engine, bumps `version`, stamps
// `updatedAt` and stores it. `expectedVersion` (when given) must equal the
// stored version, else STALE_VERSION and nothing changes. Puts
// "order.updated" on the call's outbox and, for a table order, the table's
// fresh "table.updated" (its live-order summary changed with the order).
void saveOrder(kernel::Call& call, store::Transaction& tx, nlohmann::json& order,
               std::optional<long long> expectedVersion);

// Stores a new order (numbers and `version` 1 already set by the caller's
// builder); CONFLICT with details.orderId when its table already has an
// open order.
void insertOrder(kernel::Call& call, store::Transaction& tx, nlohmann::json& order);

// CONFLICT naming the table's open order, when it has one that is not `orderId`.
void requireNoOtherOpenOrder(store::Transaction& tx, const std::string& outletId, const std::string& tableId,
                             const std::string& orderId);

// The open order of a table, if any.
std::optional<std::string> openOrderOfTable(store::Transaction& tx, const std::string& outletId,
                                            const std::string& tableId);

// A guest's settled orders (by `customerId`): how many, and the latest ones
// (newest first, at most `latestLimit`).
struct CustomerOrders {
  long long settled = 0;
  std::vector<nlohmann::json> latest;
};
CustomerOrders settledOrdersOfCustomer(store::Transaction& tx, const std::string& outletId,
                                       const std::string& customerId, int latestLimit);

// Every open order of the outlet (not SETTLED, not CANCELLED), oldest first.
std::vector<nlohmann::json> openOrders(store::Transaction& tx, const std::string& outletId);

}  // namespace pantrova::cloud::orders
