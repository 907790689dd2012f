#pragma once
#include "pantrova/host/command_registry.h"
#include "pantrova/platform/secret_protector.h"

namespace pantrova::host {

// What the commands act on; each lives as long as the registry.
struct HostServices {
  platform::SecretProtector& secrets;
};

// Every command and host service the page may call.
void registerHostCommands(CommandRegistry& registry, HostServices& services);

}  // namespace pantrova::host
