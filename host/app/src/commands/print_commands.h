#pragma once
#include "pantrova/host/command_registry.h"

namespace pantrova::host {

// print_raw_tcp, print_raw_os and list_os_printers, each on a worker thread.
void registerPrintCommands(CommandRegistry& registry);

}  // namespace pantrova::host
