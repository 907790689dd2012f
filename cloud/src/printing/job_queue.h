#pragma once
// Turning a document into a stored PrintJob: the outlet's printers and print
// mode, the engine's ESC/POS bytes, and "print.job" for the print agent.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/call.h"
#include "store/database.h"
#include "kernel/outlet_catalog.h"

namespace pantrova::cloud::printing {

// What every job of one call needs to know about the outlet.
struct PrintingOutlet {
  std::shared_ptr<const kernel::OutletData> data;
  nlohmann::json settings;
  nlohmann::json printers;
  std::optional<std::string> assignedPrinterId;
  const nlohmann::json& bootstrap() const { return data->bootstrap; }
};

PrintingOutlet outletOf(kernel::Call& call, store::Transaction& tx);

struct JobContent {
  std::string jobType;
  nlohmann::json refId;
  std::string refLabel;
  nlohmann::json orderId;
  std::optional<nlohmann::json> printer;
  nlohmann::json document;
};

// Stores the job QUEUED (AGENT mode: also on the call's outbox) and returns it.
nlohmann::json queueJob(kernel::Call& call, store::Transaction& tx, const PrintingOutlet& outlet, const JobContent& content);

}  // namespace pantrova::cloud::printing
