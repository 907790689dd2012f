/*
 * Answers the calls that list, create and test printers. Creating checks the fields before a write
 * transaction is opened, then lets the store check what depends on other printers. The test call
 * goes through queueJob as bills and KOTs do, but for the printer named in the path, with no
 * routing by role or station.
 */
#include "auth/guard.h"
#include "http/api_error.h"
#include "kernel/record_fields.h"
#include "kernel/record_id.h"
#include "kernel/request_body.h"
#include "kernel/time_text.h"
#include "pantrova/engine/receipts/receipt_formats.h"
#include "printing/job_queue.h"
#include "printing/plain_documents.h"
#include "printing/printer_fields.h"
#include "printing/printer_store.h"
#include "printing/routes.h"
#include "store/database.h"

namespace pantrova::cloud::printing {
namespace {

using kernel::Access;
using http::Method;
using http::Response;

Response listPrintersCall(kernel::Call& call) {
  nlohmann::json printers;
  call.services.db.read([&](store::Transaction& tx) { printers = listPrinters(tx, call.outletId); });
  return Response::json(printers);
}

Response createPrinterCall(kernel::Call& call) {
  // The route admits staff; this permission narrows that further and is asked for before the body
  // is read.
  auth::requirePermission(call, "CAN_MANAGE_DEVICES");
  nlohmann::json printer = checkedPrinterFields(kernel::RequestBody(call.request.body));
  // createPrinter reads the id with at(), which throws when it is missing, so the id must be set
  // before the write.
  printer["id"] = kernel::newRecordId(call.now);
  call.services.db.write([&](store::Transaction& tx) { printer = createPrinter(tx, call.outletId, printer); });
  return Response::json(printer, 201);
}

Response testPrinterCall(kernel::Call& call) {
  auth::requirePermission(call, "CAN_MANAGE_DEVICES");
  nlohmann::json job;
  call.services.db.write([&](store::Transaction& tx) {
    auto printer = findPrinter(tx, call.outletId, call.request.params.at("printerId"));
    // Thrown before queueJob, so no test job is stored for a printer that is gone.
    if (!printer) throw http::notFound("This printer no longer exists.");
    const PrintingOutlet outlet = outletOf(call, tx);
    const nlohmann::json outletRecord = outlet.bootstrap().value("outlet", nlohmann::json::object());
    // The page shows the outlet's own local time; an outlet record without a time zone falls back
    // to Asia/Kolkata.
    const std::string sentAt = engine::receipts::dateTimeText(
        kernel::epochMillis(call.now), kernel::textOr(outletRecord, "timezone", "Asia/Kolkata"), call.services.zones);
    const nlohmann::json document = testPageDocument(*printer, kernel::textOr(outletRecord, "outletName"), sentAt);
    job = queueJob(call, tx, outlet, {"TEST", printer->at("id"), "Test page", nullptr, printer, document});
  });
  return Response::json(job, 201);
}

}  // namespace

void addPrinterRoutes(kernel::Router& router, kernel::Services&) {
  router.add(Method::Get, "/printers", Access::Staff, listPrintersCall);
  router.add(Method::Post, "/printers", Access::Staff, createPrinterCall);
  router.add(Method::Post, "/printers/{printerId}/test", Access::Staff, testPrinterCall);
}

}  // namespace pantrova::cloud::printing
