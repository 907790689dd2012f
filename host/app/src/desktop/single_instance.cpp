#include "desktop/single_instance.h"

#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app_identity.h"

namespace pantrova::host {

namespace {

// Later copies write their request right after connecting. Each connection is
// read from the main loop as its bytes come, never waited on; one that says
// nothing is dropped after the deadline, and beyond the limit new ones are
// closed at once.
constexpr unsigned kPendingRequestLimit = 8;
constexpr guint kRequestDeadlineSeconds = 2;

struct SocketWatch {
  GApplication* app;
  platform::InstanceSocket* socket;
  unsigned pending = 0;
};

struct PendingRequest {
  SocketWatch* watch;
  int fd;
  std::string received;
  guint readSource = 0;
  guint deadlineSource = 0;
};

// Ends one connection; the source that called it removes itself by its return value.
void endRequest(PendingRequest* request, bool fromRead) {
  g_source_remove(fromRead ? request->deadlineSource : request->readSource);
  ::close(request->fd);
  --request->watch->pending;
  delete request;
}

gboolean onRequestBytes(gint fd, GIOCondition, gpointer data) {
  auto* request = static_cast<PendingRequest*>(data);
  const auto read = platform::InstanceSocket::readRequest(fd, request->received);
  if (read == platform::InstanceSocket::Request::Waiting) return G_SOURCE_CONTINUE;
  if (read == platform::InstanceSocket::Request::Raise) g_application_activate(request->watch->app);
  endRequest(request, /*fromRead=*/true);
  return G_SOURCE_REMOVE;
}

gboolean onRequestDeadline(gpointer data) {
  endRequest(static_cast<PendingRequest*>(data), /*fromRead=*/false);
  return G_SOURCE_REMOVE;
}

gboolean onLaterStart(gint, GIOCondition, gpointer data) {
  auto* watch = static_cast<SocketWatch*>(data);
  const int fd = watch->socket->acceptPeer();
  if (fd < 0) return G_SOURCE_CONTINUE;
  if (watch->pending >= kPendingRequestLimit) {
    ::close(fd);
    return G_SOURCE_CONTINUE;
  }
  ++watch->pending;
  auto* request = new PendingRequest{watch, fd, {}};
  request->readSource = g_unix_fd_add(fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), onRequestBytes, request);
  request->deadlineSource = g_timeout_add_seconds(kRequestDeadlineSeconds, onRequestDeadline, request);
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
