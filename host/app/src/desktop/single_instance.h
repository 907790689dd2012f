#pragma once
#include <memory>

#include <gtk/gtk.h>

#include "pantrova/platform/instance_socket.h"

namespace pantrova::host {

enum class InstanceClaim {
  First,        // this process runs the counter
  SecondOnBus,  // another copy owns the bus name: g_application_run forwards the start to it
  SecondTold,   // another copy was told over the lock socket: end now
};

// GApplication's unique name on the session bus; without a bus, the lock
// socket in the user's runtime folder. Either way a later start reaches the
// running copy as its "activate" signal. `guard` keeps the socket open for the
// process's life.
InstanceClaim claimSingleInstance(GtkApplication* app, std::unique_ptr<platform::InstanceSocket>& guard);

}  // namespace pantrova::host
