/*
 * Serves the waiting print jobs and takes back their outcome. A counter asks for its own jobs and
 * the agent for those made for it; jobs from either list are settled through the same acknowledge
 * call, which updates the job first and then the printer's online state. Listing uses a read
 * transaction, acknowledging a write one.
 */
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/time_text.h"
#include "printing/print_job_store.h"
#include "printing/printer_store.h"
#include "printing/routes.h"
#include "store/database.h"

namespace pantrova::cloud::printing {
namespace {

using kernel::Access;
using http::Method;
using http::Response;

// A call can come without a device, so it is tested before its terminal id is read.
std::string terminalOf(const kernel::Call& call) { return call.device ? call.device->terminalId : ""; }

// Browser mode: the jobs this counter caused and has not printed yet.
Response listJobsCall(kernel::Call& call) {
  const std::string status = call.request.queryValue("status").value_or("QUEUED");
  // A status left out counts as QUEUED; PRINTED or FAILED is refused here rather than answered
  // with an empty list.
  if (status != "QUEUED") throw http::validationFailed("Only waiting print jobs can be listed.", {{"status", "QUEUED"}});
  nlohmann::json jobs;
  call.services.db.read([&](store::Transaction& tx) { jobs = queuedJobsOfTerminal(tx, call.outletId, terminalOf(call)); });
  return Response::json(jobs);
}

// The print agent: every job made for it that is still waiting.
Response pendingJobsCall(kernel::Call& call) {
  nlohmann::json jobs;
  call.services.db.read([&](store::Transaction& tx) { jobs = queuedAgentJobs(tx, call.outletId); });
  return Response::json(jobs);
}

Response acknowledgeCall(kernel::Call& call) {
  nlohmann::json job;
  call.services.db.write([&](store::Transaction& tx) {
    job = acknowledgeJob(tx, call.outletId, call.request.params.at("jobId"), kernel::RequestBody(call.request.body),
                         terminalOf(call), kernel::isoTime(call.now));
    // Every counter's printer list shows what the one that printed found.
    if (auto printerId = kernel::textField(job, "printerId")) {
      // PRINTED marks the printer online and FAILED marks it offline, in the same transaction as
      // the job's outcome. A job without a printerId changes no printer.
      recordPrinterResult(tx, call.outletId, *printerId, kernel::textOr(job, "status") == "PRINTED");
    }
  });
  return Response::json(job);
}

}  // namespace

void addPrintJobRoutes(kernel::Router& router, kernel::Services&) {
  router.add(Method::Get, "/print-jobs", Access::Staff, listJobsCall);
  router.add(Method::Get, "/print-jobs/pending", Access::Staff, pendingJobsCall);
  router.add(Method::Post, "/print-jobs/{jobId}/ack", Access::Staff, acknowledgeCall);
}

}  // namespace pantrova::cloud::printing
