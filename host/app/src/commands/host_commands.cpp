#include "commands/host_commands.h"

#include "app_identity.h"
#include "commands/hub_commands.h"
#include "commands/print_commands.h"
#include "commands/secret_commands.h"
#include "pantrova/platform/user_data_folder.h"

namespace pantrova::host {

void registerHostCommands(CommandRegistry& registry, HostServices& services) {
  registerPrintCommands(registry);
  registerSecretCommands(registry, services.secrets);
  // The same per-user folder the host's configuration names.
  registerHubCommands(registry, platform::userDataFolder(kAppId));
  // The window operations need GTK: the desktop part registers them
  // (desktop/window_commands.h). The update service follows the same way.
}

}  // namespace pantrova::host
