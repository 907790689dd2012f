#pragma once
// The program's windows beside the main one (the customer display), each
// known by its label. Main thread only.
#include <map>
#include <optional>
#include <string>

#include <gtk/gtk.h>
#include <nlohmann/json.hpp>

#include "commands/window_request.h"
#include "desktop/main_window.h"

namespace pantrova::host {

class AppWindows {
 public:
  explicit AppWindows(GtkApplication* app) : app_(app) {}
  AppWindows(const AppWindows&) = delete;
  AppWindows& operator=(const AppWindows&) = delete;

  // Other windows open with the main window's view setup (its web context,
  // so they share its origin, storage and broadcast channels) and close
  // with it.
  void adoptMain(GtkWindow* main, const ViewSetup& setup);

  // {monitors: [{x, y, width, height}], current: index of the main window's
  // monitor, or null}; logical pixels.
  nlohmann::json monitors() const;

  // Raises the window with that label; false when there is none.
  bool focus(const std::string& label);

  // Creates the window; when one with the label is open, raises it instead
  // and answers false.
  bool open(const WindowRequest& request);

  bool ready() const { return main_ != nullptr; }

 private:
  static void onMainDestroyed(GtkWidget*, gpointer self);
  void forget(const std::string& label) { labelled_.erase(label); }
  GdkRectangle mainMonitorArea() const;

  GtkApplication* app_;
  GtkWindow* main_ = nullptr;
  std::optional<ViewSetup> setup_;
  std::map<std::string, GtkWindow*> labelled_;
};

}  // namespace pantrova::host
