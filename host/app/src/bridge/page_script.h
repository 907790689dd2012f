#pragma once
#include <optional>
#include <string>

namespace pantrova::host {

struct PageSettings {
  std::optional<std::string> cloudBaseUrl;  // PANTROVA_CLOUD_URL; null when unset
};

// The user script injected at document start: the desktop-host flag, the
// settings and the promise side of the bridge (see command_registry.h).
std::string pageStartScript(const PageSettings& settings);

}  // namespace pantrova::host
