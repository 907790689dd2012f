#pragma once
// Printers (list, create, test page) and print jobs (queued, pending, ack).
#include "kernel/call.h"
#include "kernel/router.h"

namespace pantrova::cloud::printing {

void addPrinterRoutes(kernel::Router& router, kernel::Services& services);
void addPrintJobRoutes(kernel::Router& router, kernel::Services& services);

}  // namespace pantrova::cloud::printing
