/*
 * Opens, places and tracks the windows beside the main one, and reports the monitors they can go
 * to. adoptMain must come before open, which builds on the stored view setup. The label map holds
 * plain pointers, kept valid by a "destroy" handler on each labelled window that takes its entry
 * out. Destroying the main window destroys the labelled ones too, through those same handlers.
 */
#include "desktop/app_windows.h"

#include <cstdio>
#include <vector>

#include "app_identity.h"

namespace pantrova::host {

namespace {

// Carried by a window's "destroy" handler. It holds its own copy of the label, because the request
// is long gone when the window closes.
struct Forget {
  AppWindows* windows;
  std::string label;
};

// Null for a missing window and for one not realized yet, which has no GdkWindow to ask about.
GdkMonitor* monitorOf(GtkWindow* window) {
  GdkWindow* surface = window == nullptr ? nullptr : gtk_widget_get_window(GTK_WIDGET(window));
  if (surface == nullptr) return nullptr;
  return gdk_display_get_monitor_at_window(gdk_window_get_display(surface), surface);
}

// The index GTK gives the monitor whose area holds the point, or -1.
int monitorIndexAt(int x, int y) {
  GdkDisplay* display = gdk_display_get_default();
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    // The far edges are exclusive: a monitor at 0 that is 1920 wide holds x from 0 to 1919, and
    // 1920 belongs to its right-hand neighbour.
    if (x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height) return i;
  }
  return -1;
}

}  // namespace

// The setup is copied, so it may be a local of the caller and still serve windows opened much
// later.
void AppWindows::adoptMain(GtkWindow* main, const ViewSetup& setup) {
  main_ = main;
  setup_ = setup;
  g_signal_connect(main, "destroy", G_CALLBACK(onMainDestroyed), this);
}

// Ending the program ends every window with it.
void AppWindows::onMainDestroyed(GtkWidget*, gpointer self) {
  auto& windows = *static_cast<AppWindows*>(self);
  // Cleared first, so ready() answers false and no monitor lookup touches the dying window.
  windows.main_ = nullptr;
  // A separate list, because destroying a window runs its own handler, which erases its entry from
  // labelled_ and would invalidate the iterator of a loop over the map.
  std::vector<GtkWindow*> others;
  for (const auto& [label, window] : windows.labelled_) others.push_back(window);
  for (GtkWindow* window : others) gtk_widget_destroy(GTK_WIDGET(window));
}

nlohmann::json AppWindows::monitors() const {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* current = monitorOf(main_);
  nlohmann::json list = nlohmann::json::array();
  // Stays null when the main window is gone or not realized, since no listed monitor then equals
  // `current`.
  nlohmann::json currentIndex = nullptr;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    list.push_back({{"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}});
    if (monitor == current) currentIndex = i;
  }
  return {{"monitors", std::move(list)}, {"current", std::move(currentIndex)}};
}

// Falls back from the main window's monitor to the primary one, which a display need not have,
// then to the first. With no monitor at all the area is zero, and a centred window of 800 × 600
// would go to -400,-300.
GdkRectangle AppWindows::mainMonitorArea() const {
  GdkMonitor* monitor = monitorOf(main_);
  if (monitor == nullptr) monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
  if (monitor == nullptr) monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
  GdkRectangle area{0, 0, 0, 0};
  if (monitor != nullptr) gdk_monitor_get_geometry(monitor, &area);
  return area;
}

bool AppWindows::focus(const std::string& label) {
  const auto found = labelled_.find(label);
  if (found == labelled_.end()) return false;
  presentWindow(found->second);
  std::fprintf(stderr, "[host] the window \"%s\" is open already; raised it\n", label.c_str());
  return true;
}

bool AppWindows::open(const WindowRequest& request) {
  // A label already in use leaves the existing window as it is: the page, size and flags of the
  // new request are not applied.
  if (focus(request.label)) return false;
  const WindowSettings settings{.label = request.label,
                                .title = request.title,
                                .content = request.page,
                                .width = request.width,
                                .height = request.height,
                                .minWidth = 0,
                                .minHeight = 0};
  // The window comes back loading but unshown, so the flags and the position below are set before
  // it first appears.
  GtkWindow* window = createWebWindow(app_, settings, *setup_, std::string(kOrigin) + "/" + request.page);
  gtk_window_set_resizable(window, request.resizable);
  gtk_window_set_decorated(window, request.decorations);
  gtk_window_set_focus_on_map(window, request.focus);
  int x = request.x;
  int y = request.y;
  if (request.centred) {
    const GdkRectangle area = mainMonitorArea();
    // On a monitor starting at 1920 and 1920 wide, a window of 800 goes to 1920 + 560 = 2480. One
    // wider than the monitor gets a negative offset and starts left of it.
    x = area.x + (area.width - request.width) / 2;
    y = area.y + (area.height - request.height) / 2;
  }
  gtk_window_move(window, x, y);
  if (request.fullscreen) {
    // Named, so a window manager fills that monitor and not the one under the pointer.
    const int monitor = monitorIndexAt(x, y);
    // The monitor is chosen by the window's top left corner; a corner outside all monitors gives
    // -1 and leaves the choice to the window manager.
    if (monitor >= 0) {
      gtk_window_fullscreen_on_monitor(window, gdk_screen_get_default(), monitor);
    } else {
      gtk_window_fullscreen(window);
    }
  }
  labelled_[request.label] = window;
  // The connection owns the Forget and deletes it along with the handler. The label stays readable
  // after the map entry is erased, because it is the Forget's own string.
  g_signal_connect_data(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                          const auto* forget = static_cast<const Forget*>(data);
                          forget->windows->forget(forget->label);
                          std::fprintf(stderr, "[host] the window \"%s\" closed\n", forget->label.c_str());
                        }),
                        new Forget{this, request.label},
                        [](gpointer data, GClosure*) { delete static_cast<Forget*>(data); }, GConnectFlags{});
  gtk_widget_show_all(GTK_WIDGET(window));
  if (request.focus) presentWindow(window);
  std::fprintf(stderr, "[host] the window \"%s\" opened at %d,%d, %d × %d%s%s\n", request.label.c_str(), x, y,
               request.width, request.height, request.fullscreen ? ", full screen" : "",
               request.decorations ? "" : ", without decorations");
  return true;
}

}  // namespace pantrova::host
