#pragma once
#include "desktop/app_windows.h"
#include "pantrova/host/command_registry.h"

namespace pantrova::host {

// window_monitors, window_focus and window_open: the window operations the
// page uses to open the customer display. They run on the main thread, where
// GTK lives; `windows` must outlive the registry.
void registerWindowCommands(CommandRegistry& registry, AppWindows& windows);

}  // namespace pantrova::host
