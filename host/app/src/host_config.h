#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "bridge/page_script.h"

namespace pantrova::host {

struct WindowSettings {
  std::string label;
  std::string title;
  std::string content;  // entry page, relative to the asset origin
  int width;
  int height;
  int minWidth;
  int minHeight;
};

// Everything the host decides once at start.
struct HostConfig {
  WindowSettings mainWindow;
  std::filesystem::path dataFolder;      // per-user: web view storage, secret key, hub files
  PageSettings page;                     // handed to every page
  std::optional<std::string> updateUrl;  // PANTROVA_UPDATE_URL; none: no update checks
};

// Reads the settings from the environment (PANTROVA_CLOUD_URL, PANTROVA_UPDATE_URL;
// an empty value counts as unset).
HostConfig buildHostConfig();

}  // namespace pantrova::host
