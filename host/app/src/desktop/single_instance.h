#pragma once
#include <memory>

#include <gtk/gtk.h>

#include "pantrova/platform/instance_socket.h"

namespace pantrova::host {

enum class InstanceClaim {
  First,              // this process runs the counter
  SecondOnBus,        // another copy owns the bus name: g_application_run forwards the start to it
  SecondTold,         // another copy was told over the lock socket: end now
  SecondUnreachable,  // another copy runs but could not be told: end now, with a failure
};

// GApplication's unique name on the session bus, and always the lock socket in
// the user's runtime folder, so that a copy started with a bus and one started
// without see each other. Either way a later start reaches the running copy as
// its "activate" signal. `guard` keeps the socket open for the process's life.
InstanceClaim claimSingleInstance(GtkApplication* app, std::unique_ptr<platform::InstanceSocket>& guard);

}  // namespace pantrova::host
