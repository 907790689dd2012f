#pragma once
// Stored print jobs (PrintJob records of the wire) and their outcomes.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/request_body.h"
#include "store/database.h"

namespace pantrova::cloud::printing {

std::string printJobTableSql();

void storeJob(store::Transaction& tx, const std::string& outletId, nlohmann::json& job);

// Jobs still QUEUED, oldest first: those one terminal caused (what the
// counter that acted prints itself in BROWSER mode, and its bills in any mode).
nlohmann::json queuedJobsOfTerminal(store::Transaction& tx, const std::string& outletId, const std::string& terminalId);
// Jobs still QUEUED that were made for the print agent (made in AGENT mode):
// a job left waiting in BROWSER mode never comes out on the agent's printers later.
nlohmann::json queuedAgentJobs(store::Transaction& tx, const std::string& outletId);

// Records "PRINTED" or "FAILED" with the error text and who reported it.
// NOT_FOUND for an unknown job; VALIDATION_FAILED for another status.
nlohmann::json acknowledgeJob(store::Transaction& tx, const std::string& outletId, const std::string& jobId,
                              const kernel::RequestBody& body, const std::string& terminalId, const std::string& at);

}  // namespace pantrova::cloud::printing
