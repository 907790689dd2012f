#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "pantrova/host/command_registry.h"

namespace pantrova::host {

struct PageSettings {
  std::optional<std::string> cloudBaseUrl;  // PANTROVA_CLOUD_URL; null when unset
};

// The user script injected at document start of the main frame: the
// desktop-host flag, the settings and the promise side of the bridge (see
// command_registry.h), with each command's size and time limit and the key
// that marks the main frame's messages.
std::string pageStartScript(const PageSettings& settings, const CommandRegistry& registry,
                            std::string_view bridgeKey);

}  // namespace pantrova::host
