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

// Jobs still QUEUED, oldest first: those of one terminal (the counter that
// acted, in BROWSER mode) or, without a terminal, every one of the outlet
// (what the print agent still has to print).
nlohmann::json queuedJobs(store::Transaction& tx, const std::string& outletId,
                          const std::optional<std::string>& terminalId);

// Records "PRINTED" or "FAILED" with the error text and who reported it.
// NOT_FOUND for an unknown job; VALIDATION_FAILED for another status.
nlohmann::json acknowledgeJob(store::Transaction& tx, const std::string& outletId, const std::string& jobId,
                              const kernel::RequestBody& body, const std::string& terminalId, const std::string& at);

}  // namespace pantrova::cloud::printing
