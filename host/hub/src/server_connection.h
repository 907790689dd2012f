#pragma once
#include "pantrova/hub/hub_clock.h"
#include "pantrova/hub/hub_store.h"
#include "pantrova/hub/transport_limits.h"
#include "pantrova/platform/tcp_socket.h"

namespace pantrova::hub::internal {

// Reads one request, answers it and closes the connection; never throws.
void serveConnection(platform::TcpConnection connection, HubStore& store, const HubClock& clock,
                     const limits::ConnectionDeadlines& deadlines);

// The answer while the hub is full: 503 with no body.
void answerBusy(platform::TcpConnection connection, const limits::ConnectionDeadlines& deadlines);

// Names the calling thread as the system's tools show it.
void nameCurrentThread(const char* name);

}  // namespace pantrova::hub::internal
