#pragma once
#include "pantrova/host/command_registry.h"
#include "pantrova/platform/secret_protector.h"

namespace pantrova::host {

// secret_protect {text} → {sealed} and secret_unprotect {sealed} → {text}.
// `protector` must outlive the registry.
void registerSecretCommands(CommandRegistry& registry, platform::SecretProtector& protector);

}  // namespace pantrova::host
