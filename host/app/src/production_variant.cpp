/*
 * Fills HostVariant with the configured entry page and no overrides.
 */
#include "host_variant.h"

namespace pantrova::host {

HostVariant hostVariant(const HostConfig& config) { return {"/" + config.mainWindow.content, false, nullptr, nullptr, std::nullopt}; }

}  // namespace pantrova::host
