#pragma once
// Voiding bills. A voided bill leaves every total; its items go back onto
// the order unbilled (what the bill locked onto them dropped), and an order
// waiting for payment of its printed bill runs again, its table with it.
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::billing {

// VALIDATION_FAILED when the bill is voided already or has payments.
void requireVoidable(const nlohmann::json& invoice);

// Voids the stored bill (version bumped, "invoice.updated" on the outbox)
// and takes it off `order`, which the caller then saves.
void voidBillOfOrder(kernel::Call& call, store::Transaction& tx, nlohmann::json& invoice, nlohmann::json& order,
                     const std::string& reason);

// Every bill of the order still waiting for payment, voided as above: the
// order changed after its bill was printed. VALIDATION_FAILED, and nothing
// voided, when one of them already has payments.
void voidUnpaidBills(kernel::Call& call, store::Transaction& tx, nlohmann::json& order, const std::string& reason);

}  // namespace pantrova::cloud::billing
