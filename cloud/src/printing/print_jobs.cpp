/*
 * Turns KOTs, bills and drawer requests into stored print jobs. Each queue function follows the
 * same path: read the outlet's data, choose a printer, lay out the document and hand it all to
 * queueJob. The printer has to be chosen before the layout because the paper comes from it.
 * Finding no printer does not stop the path: the paper is then asked for with null, and the job is
 * queued without a printer.
 */
#include "printing/print_jobs.h"

#include "printing/job_queue.h"

#include "kernel/record_fields.h"
#include "printing/bill_document.h"
#include "printing/kot_document.h"
#include "printing/plain_documents.h"
#include "printing/printer_routing.h"

namespace pantrova::cloud::printing {
namespace {

// A text number is used as it stands, since dump would put quotes round it. The number 12 gives
// "KOT 12", a null or absent one "KOT -", and a station name follows, as in "KOT 12 · Grill".
std::string kotLabel(const nlohmann::json& kot, const nlohmann::json& station) {
  const nlohmann::json number = kot.value("kotNumber", nlohmann::json());
  std::string label = "KOT " + (number.is_string() ? number.get<std::string>() : number.is_null() ? "-" : number.dump());
  if (auto name = kernel::textField(station, "name")) label += " · " + *name;
  return label;
}

std::string staffName(const kernel::Call& call) { return call.staff ? call.staff->name : ""; }

}  // namespace

std::vector<nlohmann::json> queueKotJobs(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order,
                                         const nlohmann::json& kot, bool reprint) {
  // Read once before the loop, so that the tickets of one KOT are routed by the same printer list
  // and the same assignment.
  const PrintingOutlet outlet = outletOf(call, tx);
  std::vector<nlohmann::json> queued;
  for (const auto& ticket : kotTickets(outlet.bootstrap(), order, kot)) {
    const auto printer = stationPrinter(outlet.printers, ticket.station, outlet.assignedPrinterId);
    const nlohmann::json data = kotPrintData(outlet.bootstrap(), order, kot, ticket, {staffName(call), reprint});
    const nlohmann::json document =
        kotDocument(outlet.bootstrap(), data, paperOf(outlet.bootstrap(), printer.value_or(nullptr)), call.services.zones);
    // Tickets of one KOT share its id as the job's source; the station name in the label tells
    // them apart.
    queued.push_back(queueJob(call, tx, outlet,
                              {"KOT", kot.value("id", nlohmann::json()), kotLabel(kot, ticket.station),
                               order.value("id", nlohmann::json()), printer, document}));
  }
  return queued;
}

std::vector<nlohmann::json> queueBillJobs(kernel::Call& call, store::Transaction& tx, const nlohmann::json& order,
                                          const nlohmann::json& invoice, bool duplicate) {
  const PrintingOutlet outlet = outletOf(call, tx);
  const auto printer = billPrinter(outlet.printers, outlet.assignedPrinterId);
  const nlohmann::json data =
      billPrintData(outlet.bootstrap(), outlet.settings, order, invoice, {duplicate, false}, call.services.zones);
  const nlohmann::json document =
      billDocument(outlet.bootstrap(), data, paperOf(outlet.bootstrap(), printer.value_or(nullptr)), call.services.zones);
  const std::string label = "Bill " + kernel::textOr(invoice, "invoiceNumber", "-");
  // The duplicate flag changes the job's type and label as well as the bill data: invoice number
  // A-7 gives "Bill A-7" or "Bill A-7 (duplicate)".
  return {queueJob(call, tx, outlet,
                   {duplicate ? "DUPLICATE_BILL" : "BILL", invoice.value("id", nlohmann::json()),
                    duplicate ? label + " (duplicate)" : label, order.value("id", nlohmann::json()), printer,
                    document})};
}

// In BROWSER mode the pulse waits, like every job, for the counter that asked.
std::vector<nlohmann::json> queueDrawerPulse(kernel::Call& call, store::Transaction& tx) {
  const PrintingOutlet outlet = outletOf(call, tx);
  const auto printer = billPrinter(outlet.printers, outlet.assignedPrinterId);
  const nlohmann::json document = drawerPulseDocument(paperOf(outlet.bootstrap(), printer.value_or(nullptr)).widthMm);
  // The pulse follows the routing of bills, but no order or invoice stands behind it, so both ids
  // stay null.
  return {queueJob(call, tx, outlet, {"DRAWER", nullptr, "Cash drawer", nullptr, printer, document})};
}

}  // namespace pantrova::cloud::printing
