/*
 * Gathers the host's fixed window settings, the per-user data folder and two optional addresses
 * from the environment into one value.
 */
#include "host_config.h"

#include <cstdlib>

#include "app_identity.h"
#include "pantrova/platform/user_data_folder.h"

namespace pantrova::host {

namespace {
// Returns a copy, since the text getenv points to may change or vanish when the environment is
// modified.
std::optional<std::string> setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] == '\0') return std::nullopt;
  return std::string(value);
}
}  // namespace

HostConfig buildHostConfig() {
  return HostConfig{
      .mainWindow = {.label = "main",
                     .title = std::string(kProductName),
                     .content = "index.html",
                     .width = 1366,
                     .height = 768,
                     .minWidth = 1024,
                     .minHeight = 700},
      .dataFolder = platform::userDataFolder(kAppId),
      .page = {.cloudBaseUrl = setting("PANTROVA_CLOUD_URL")},
      .updateUrl = setting("PANTROVA_UPDATE_URL"),
  };
}

}  // namespace pantrova::host
