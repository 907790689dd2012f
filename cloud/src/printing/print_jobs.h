#pragma once
// Print jobs: each KOT (one per kitchen station of its items), bill,
// duplicate bill and drawer pulse becomes a PrintJob routed to the outlet's
// printers, carrying the document and its ESC/POS bytes from the engine.
// The queue* functions store the jobs inside the caller's transaction, put
// "print.job" on the call's outbox (AGENT mode; in BROWSER mode the jobs stay
// QUEUED for the acting counter) and return them.
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::printing {

// `order` and `kot` as GET /orders/{id} gives them (the KOT inside order.kots).
std::vector<nlohmann::json> queueKotJobs(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order,
                                         const nlohmann::json& kot, bool reprint);
// `invoice` as GET /invoices/{id} gives it.
std::vector<nlohmann::json> queueBillJobs(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order,
                                          const nlohmann::json& invoice, bool duplicate);
std::vector<nlohmann::json> queueDrawerPulse(kernel::Call& call, store::Transaction& tx);

}  // namespace pantrova::cloud::printing
