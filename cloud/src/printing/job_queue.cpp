/*
 * Gathers an outlet's printing facts and turns finished documents into stored print jobs. A caller
 * gets a PrintingOutlet from outletOf once, then passes it to queueJob for each document, with the
 * printer already chosen in JobContent. Reads and writes go through the caller's transaction.
 */
#include "printing/job_queue.h"

#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/time_text.h"
#include "printing/engine_call.h"
#include "printing/print_job_store.h"
#include "printing/printer_routing.h"
#include "printing/printer_store.h"
#include "printing/terminal_printer.h"

namespace pantrova::cloud::printing {

PrintingOutlet outletOf(kernel::Call& call, store::Transaction& tx) {
  PrintingOutlet outlet;
  outlet.data = call.services.catalog.outlet(tx, call.outletId);
  outlet.settings = call.services.catalog.settings(tx, call.outletId);
  outlet.printers = listPrinters(tx, call.outletId);
  outlet.assignedPrinterId = assignedPrinterOf(call, tx);
  return outlet;
}

// Of `outlet`, only the settings are used here, for the print mode; the printer list and the
// assigned printer serve the caller's choice beforehand.
nlohmann::json queueJob(kernel::Call& call, store::Transaction& tx, const PrintingOutlet& outlet, const JobContent& content) {
  const std::string mode = kernel::textOr(outlet.settings, "printMode", "BROWSER");
  // Encoding comes before storing, so a document the engine refuses throws here and leaves no job
  // behind.
  const nlohmann::json bytes =
      engineCall("encode-escpos", {{"document", content.document}, {"copies", 1}}, call.services.zones);
  // The job carries the printer's id, name and target as they are now, or null for all three when
  // no printer was chosen. `terminalId` is likewise null for a call without a device.
  nlohmann::json job = {{"id", kernel::newRecordId(call.now)},
                        {"status", "QUEUED"},
                        {"jobType", content.jobType},
                        {"refId", content.refId},
                        {"refLabel", content.refLabel},
                        {"orderId", content.orderId},
                        {"printerId", content.printer ? content.printer->value("id", nlohmann::json()) : nullptr},
                        {"printerName", content.printer ? content.printer->value("name", nlohmann::json()) : nullptr},
                        {"target", content.printer ? targetOf(*content.printer) : nlohmann::json(nullptr)},
                        {"document", content.document},
                        {"escposBase64", bytes.at("base64")},
                        {"terminalId", call.device ? nlohmann::json(call.device->terminalId) : nullptr},
                        {"printMode", mode},
                        {"createdAt", kernel::isoTime(call.now)},
                        {"attempts", 0},
                        {"errorMessage", nullptr}};
  // Every mode stores the job; only AGENT also announces it, with the same content.
  storeJob(tx, call.outletId, job);
  // The agent starts printing before it handles the screens' refreshes.
  if (mode == "AGENT") call.emitAhead("print.job", job);
  return job;
}

}  // namespace pantrova::cloud::printing
