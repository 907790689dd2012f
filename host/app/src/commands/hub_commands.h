#pragma once
#include <filesystem>

#include "pantrova/host/command_registry.h"

namespace pantrova::host {

// hub_start {outletId, lanKey} → {lanUrls, devices}: starts the Offline Hub of
// this process on `dataFolder`/hub at its first call, then keeps it on the
// given outlet and key. PANTROVA_HUB_PORT (0 for any free port) replaces the
// port 7070, so that test runs on one computer never meet.
void registerHubCommands(CommandRegistry& registry, const std::filesystem::path& dataFolder);

}  // namespace pantrova::host
