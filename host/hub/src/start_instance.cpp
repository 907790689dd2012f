/*
 * Brings a hub up in steps: folder, saved state, port, saver, server. open returns either the
 * running instance or a sentence saying which step failed. Afterwards serveOutlet sets the outlet
 * and key in the store that the server and the saver share.
 */
#include <system_error>
#include <utility>

#include "pantrova/hub/hub_start.h"

namespace pantrova::hub {

// The parameter is emptied by the move, so saver_ is given the member folder_.
HubInstance::HubInstance(std::filesystem::path folder, HubState loaded)
    : folder_(std::move(folder)), store_(std::move(loaded)), saver_(store_, folder_) {}

HubInstance::~HubInstance() { stop(); }

HubInstance::Opened HubInstance::open(const std::filesystem::path& folder, std::uint16_t port) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) return "The hub folder could not be made: " + made.message();
  std::unique_ptr<HubInstance> hub(new HubInstance(folder, loadHubState(folder)));

  auto listener = platform::TcpListener::open(platform::SocketAddress::everyIpv4Interface(port),
                                             limits::kListenBacklog);
  if (auto* reason = std::get_if<std::string>(&listener)) {
    return "Port " + std::to_string(port) + " is not free: " + *reason;
  }
  // The port is read now because the listener is moved into the server below.
  hub->port_ = std::get<platform::TcpListener>(listener).port();
  // Without its saver the hub still serves; the state then lives in memory only.
  (void)hub->saver_.start();
  auto server = HubServer::start(std::move(std::get<platform::TcpListener>(listener)), hub->store_);
  // Returning here destroys the hub, and its destructor stops the saver started above.
  if (auto* reason = std::get_if<std::string>(&server)) return "The hub could not start: " + *reason;
  hub->server_ = std::move(std::get<std::unique_ptr<HubServer>>(server));
  return hub;
}

HubStartAnswer HubInstance::serveOutlet(std::string_view outletId, std::string_view lanKey) {
  const std::size_t devices = store_.start(outletId, lanKey);
  return {lanUrls(platform::adapterAddresses(), port_), devices};
}

bool HubInstance::stop() {
  // The server goes first, so it is gone before the saver is stopped.
  server_.reset();
  return saver_.stop();
}

bool HubInstance::saveNow() { return saver_.saveIfDirty(); }

}  // namespace pantrova::hub
