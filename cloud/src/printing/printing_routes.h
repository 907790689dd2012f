#pragma once
// Printers (list, create, test page) and print jobs (queued, pending, ack).
#include "kernel/call.h"
#include "kernel/router.h"

namespace pantrova::cloud::printing {

void addPrinterRoutes(http::Router& router, app::Services& services);
void addPrintJobRoutes(http::Router& router, app::Services& services);

}  // namespace pantrova::cloud::printing
