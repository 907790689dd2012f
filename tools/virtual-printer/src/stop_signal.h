#pragma once
#include "pantrova/platform/socket_stop.h"

namespace pantrova::escpos::server {

// SIGTERM and SIGINT request `stop`, which must outlive the process's
// serving; SIGPIPE is ignored so a vanished sender is just a closed connection.
void installStopSignals(const platform::SocketStop& stop);

}  // namespace pantrova::escpos::server
