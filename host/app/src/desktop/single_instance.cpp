/*
 * Decides whether this process may run the counter or has to give way to a copy already running.
 * The session bus is asked first; unless it shows a running copy, the lock socket is claimed as
 * well. The first copy then watches that socket in its main loop and turns each accepted request
 * into an application activation, the same path a start over the bus takes.
 */
#include "desktop/single_instance.h"

#include <glib-unix.h>

#include <cstdio>
#include <string>

#include "app_identity.h"

namespace pantrova::host {

namespace {

// Holds borrowed pointers only: the application and the socket must both outlast the watch on the
// main loop.
struct SocketWatch {
  GApplication* app;
  platform::InstanceSocket* socket;
};

gboolean onLaterStart(gint, GIOCondition, gpointer data) {
  const auto* watch = static_cast<const SocketWatch*>(data);
  if (watch->socket->acceptRaiseRequest()) g_application_activate(watch->app);
  // Keeps the watch in place, so that further starts are heard as well.
  return G_SOURCE_CONTINUE;
}

InstanceClaim claimLockSocket(GtkApplication* app, std::unique_ptr<platform::InstanceSocket>& guard) {
  const auto folder = platform::userRuntimeFolder();
  // A guard that cannot be set up does not keep the counter from starting: this case and Failed
  // both count as First, with guard left empty.
  if (folder.empty()) {
    std::fprintf(stderr, "[host] no runtime folder: this copy runs without a single-instance guard\n");
    return InstanceClaim::First;
  }
  auto socket = std::make_unique<platform::InstanceSocket>(folder / std::string(kAppId));
  switch (socket->claim()) {
    case platform::InstanceSocket::Claim::AnotherIsRunning:
      return InstanceClaim::SecondTold;
    // Unlike Failed, here another copy is known to run, so this one must not start beside it.
    case platform::InstanceSocket::Claim::AnotherIsUnreachable:
      std::fprintf(stderr, "[host] a copy is already running but could not be told: %s\n", socket->failure().c_str());
      return InstanceClaim::SecondUnreachable;
    case platform::InstanceSocket::Claim::Failed:
      std::fprintf(stderr, "[host] %s: this copy runs without a single-instance guard\n", socket->failure().c_str());
      return InstanceClaim::First;
    case platform::InstanceSocket::Claim::First:
      break;
  }
  std::fprintf(stderr, "[host] single instance through the lock socket in %s\n", folder.c_str());
  // Done before the move, which leaves `socket` null. The raw pointer stays valid afterwards
  // because moving the unique_ptr does not move the object.
  g_unix_fd_add(socket->fd(), G_IO_IN, onLaterStart, new SocketWatch{G_APPLICATION(app), socket.get()});
  guard = std::move(socket);
  return InstanceClaim::First;
}

}  // namespace

InstanceClaim claimSingleInstance(GtkApplication* app, std::unique_ptr<platform::InstanceSocket>& guard) {
  GError* error = nullptr;
  // Without a session bus GApplication registers as a non-unique application.
  const bool registered = g_application_register(G_APPLICATION(app), nullptr, &error);
  if (!registered) {
    std::fprintf(stderr, "[host] the session bus refused the application: %s\n", error->message);
    g_clear_error(&error);
  }
  // Whether the application is remote is known only after registration, so a failed one skips this
  // question and falls through to the lock.
  if (registered && g_application_get_is_remote(G_APPLICATION(app))) return InstanceClaim::SecondOnBus;
  if (registered && g_application_get_dbus_connection(G_APPLICATION(app)) != nullptr) {
    std::fprintf(stderr, "[host] single instance through the session bus\n");
  }
  // A copy started without the bus looks only at the lock: take it as well.
  return claimLockSocket(app, guard);
}

}  // namespace pantrova::host
