/*
 * Assembles the printing module for the kernel from two named table scripts, a seeding step and
 * the route registrations. Seeding hands each record under "printers" to seedPrinter together with
 * its outlet id; print jobs are not seeded, so their table gets no rows from this step.
 */
#include "printing/module.h"

#include "kernel/record_fields.h"
#include "kernel/record_table.h"
#include "printing/print_job_store.h"
#include "printing/printer_store.h"
#include "printing/routes.h"

namespace pantrova::cloud::printing {
namespace {

// The seed's printers as the outlet set them up.
void seedPrinters(store::Transaction& tx, const nlohmann::json& seed) {
  kernel::forEachSeedRecord(seed, "printers", [&](const std::string& outletId, const nlohmann::json& record) {
    seedPrinter(tx, outletId, record);
  });
}

}  // namespace

kernel::Module module() {
  return {"printing",
          {{"printing-001-printers", printerTableSql()}, {"printing-002-jobs", printJobTableSql()}},
          seedPrinters,
          [](kernel::Router& router, kernel::Services& services) {
            addPrinterRoutes(router, services);
            addPrintJobRoutes(router, services);
          }};
}

}  // namespace pantrova::cloud::printing
