#pragma once
// Keeping an order in step with its bills: the order carries a copy of each
// invoice, moves to BILLED when nothing is left to bill and to SETTLED when
// every bill is paid, and its table follows (BILLED, then DIRTY).
#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::billing {

// Replaces the order's copy of the invoice, or adds it.
void putInvoiceOnOrder(nlohmann::json& order, const nlohmann::json& invoice);

// At least one bill that is not voided, none of them unpaid, nothing unbilled.
bool isFullyBilledAndPaid(const nlohmann::json& order);
bool hasUnbilledItem(const nlohmann::json& order);

// Stores the changed invoice's copy on its order, settles the order (and
// frees its table for cleaning) once everything is paid, and returns the
// saved order.
nlohmann::json syncOrderWithInvoice(kernel::Call& call, store::Transaction& tx, const nlohmann::json& invoice);

// "invoice.updated" for the invoice's order.
void announceInvoice(kernel::Call& call, const nlohmann::json& invoice);

}  // namespace pantrova::cloud::billing
