/*
 * Keeps at most one hub per slot and one slot for the whole process, which hubStart uses. A mutex
 * guards the hub pointer, so concurrent starts cannot open two hubs.
 */
#include "pantrova/hub/hub_start.h"

namespace pantrova::hub {

std::optional<std::string> startArgumentFault(std::string_view outletId, std::string_view lanKey) {
  if (outletId.empty() || lanKey.size() < kMinLanKeyBytes) return "The outlet key is missing";
  return std::nullopt;
}

HubStartOutcome HubSlot::start(const std::filesystem::path& dataFolder, std::string_view outletId,
                               std::string_view lanKey, std::uint16_t port) {
  if (auto fault = startArgumentFault(outletId, lanKey)) return *fault;
  std::lock_guard lock(mutex_);
  // Only the first successful start uses the folder and port. Later calls keep the running hub and
  // just pass it the outlet and key. After a failed open hub_ stays empty, so the next call tries
  // again.
  if (!hub_) {
    auto opened = HubInstance::open(dataFolder / kHubFolderName, port);
    if (auto* failure = std::get_if<std::string>(&opened)) return std::move(*failure);
    hub_ = std::move(std::get<std::unique_ptr<HubInstance>>(opened));
  }
  return hub_->serveOutlet(outletId, lanKey);
}

// Waits for a start in progress, and gives nothing while no hub is open.
std::optional<std::uint16_t> HubSlot::port() {
  std::lock_guard lock(mutex_);
  if (!hub_) return std::nullopt;
  return hub_->port();
}

HubSlot& HubSlot::process() {
  // Leaked on purpose: destroying it at exit would wait for the long polls.
  static HubSlot* const slot = new HubSlot();
  return *slot;
}

HubStartOutcome hubStart(const std::filesystem::path& dataFolder, std::string_view outletId,
                         std::string_view lanKey, std::uint16_t port) {
  return HubSlot::process().start(dataFolder, outletId, lanKey, port);
}

}  // namespace pantrova::hub
