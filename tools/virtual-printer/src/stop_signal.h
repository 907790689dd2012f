#pragma once

namespace pantrova::escpos::server {

// SIGTERM and SIGINT make the returned descriptor readable (and it stays so);
// SIGPIPE is ignored so a vanished sender is just a closed connection.
int installStopSignals();

}  // namespace pantrova::escpos::server
