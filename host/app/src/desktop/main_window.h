#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "desktop/bridge_channel.h"
#include "host_config.h"

namespace pantrova::host {

struct ViewSetup {
  WebKitWebContext* context;
  BridgeChannel* bridge;
  std::string startScript;  // injected at document start
  bool consoleToStdout;
  std::optional<std::filesystem::path> printFolder;  // test build: the print dialog answers itself
};

// A window of the application holding one web view on `startUri`, not shown
// yet, so that the caller can place it first.
GtkWindow* createWebWindow(GtkApplication* app, const WindowSettings& settings, const ViewSetup& setup,
                           const std::string& startUri);

// The same, shown at once with the keyboard focus.
GtkWindow* openWebWindow(GtkApplication* app, const WindowSettings& settings, const ViewSetup& setup,
                         const std::string& startUri);

// Brings the window to the front with the keyboard focus.
void presentWindow(GtkWindow* window);

}  // namespace pantrova::host
