/*
 * Builds application windows that hold one web view each, and keeps those views on the host's
 * pages and running. createWebWindow sets the window up, has createView attach the start script,
 * bridge, navigation rule, printing and restart handling, and only then loads the page, so the
 * first page already meets all of them. When a page process ends, the view reloads until its
 * restart budget refuses; a native text then takes the view's place. openWebWindow adds showing
 * and focusing for callers that need no placing first.
 */
#include "desktop/main_window.h"

#include <cstdio>
#include <string_view>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "app_identity.h"
#include "desktop/page_printing.h"
#include "page_restart_budget.h"

namespace pantrova::host {

namespace {

// Pages stay on the host's origin; other addresses and new windows are refused
// (the customer display opens through the host's window_open command).
gboolean keepOnOwnOrigin(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // Refused before the address is looked at, so even a page of the host's own origin cannot open a
  // window this way.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // FALSE leaves a decision to WebKit's default handling, as for responses here; TRUE says that it
  // has been settled.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(
      webkit_navigation_policy_decision_get_navigation_action(navigation));
  const std::string_view uri = webkit_uri_request_get_uri(request);
  const std::string origin = std::string(kOrigin) + "/";
  // Whatever does not begin with the origin and its slash is ignored, "about:blank" included.
  if (uri.starts_with(origin)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Each phrase completes "the page process ended because …", which is why the last one begins with
// "of".
const char* terminationReason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED: return "it crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "it ran out of memory";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API: return "the host ended it";
  }
  return "of an unknown reason";
}

constexpr const char* kStopScreenText =
    "The counter screen stopped working several times in a short while.\n\n"
    "Close Pantrova POS and start it again. Bills, orders and carts kept on this computer are safe.\n"
    "If this keeps happening, restart the computer or call support.";

// In place of the page: a native text, which needs no page process. Runs
// from the main loop, never inside the view's own signal.
gboolean showStopScreen(gpointer data) {
  GtkWidget* window = static_cast<GtkWidget*>(data);
  // A GtkBin holds a single child, so the view has to leave before the label can go in. Removal
  // drops the window's reference; a bridge answer still pending may keep the view alive a little
  // longer.
  if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(window)); view != nullptr) {
    gtk_container_remove(GTK_CONTAINER(window), view);
  }
  GtkWidget* text = gtk_label_new(kStopScreenText);
  gtk_label_set_justify(GTK_LABEL(text), GTK_JUSTIFY_CENTER);
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  gtk_container_add(GTK_CONTAINER(window), text);
  gtk_widget_show_all(window);
  return G_SOURCE_REMOVE;
}

// The page keeps its carts and sessions in storage, so loading it again brings
// the counter back where the cashier was.
void onPageProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  // The budget belongs to this one view, so a failing customer display does not use up the reloads
  // of the main window.
  auto* budget = static_cast<PageRestartBudget*>(data);
  if (budget->allowReload(PageRestartBudget::Clock::now())) {
    std::fprintf(stderr, "[host] the page process ended because %s; loading the page again\n",
                 terminationReason(reason));
    webkit_web_view_reload(view);
    return;
  }
  std::fprintf(stderr,
               "[host] the page process ended because %s, %u times within %lld seconds; showing the stop screen\n",
               terminationReason(reason), kPageRestartLimit, static_cast<long long>(kPageRestartWindow.count()));
  GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // The idle source holds its own reference to the window, released with the source, so the
  // pointer stays valid even if the window is closed first. The check is needed because a view
  // outside any window gets a toplevel that is not a window.
  if (GTK_IS_WINDOW(window)) g_idle_add_full(G_PRIORITY_DEFAULT, showStopScreen, g_object_ref(window), g_object_unref);
}

WebKitWebView* createView(const ViewSetup& setup) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Injected into the top frame alone: the script carries the bridge key, which embedded frames
  // must not receive. Document start puts it ahead of the page's own scripts.
  WebKitUserScript* script =
      webkit_user_script_new(setup.startScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", setup.context, "user-content-manager", content, nullptr));
  // The view holds its own reference to the content manager by now, so only the local one is given
  // up.
  g_object_unref(content);
  // Needs the finished view, because it hooks into that view's content manager, and has to happen
  // before createWebWindow starts loading.
  setup.bridge->attach(view);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, setup.consoleToStdout);
  g_signal_connect(view, "decide-policy", G_CALLBACK(keepOnOwnOrigin), nullptr);
  handlePagePrinting(view, setup.printFolder);
  // The connection owns the budget, so the count lasts across reloads and is freed with the
  // handler.
  g_signal_connect_data(view, "web-process-terminated", G_CALLBACK(onPageProcessEnded), new PageRestartBudget,
                        [](gpointer data, GClosure*) { delete static_cast<PageRestartBudget*>(data); },
                        GConnectFlags{});
  return view;
}

}  // namespace

GtkWindow* createWebWindow(GtkApplication* app, const WindowSettings& settings, const ViewSetup& setup,
                           const std::string& startUri) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_widget_set_name(window, settings.label.c_str());
  gtk_window_set_role(GTK_WINDOW(window), settings.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  // With both at zero, as AppWindows::open passes them, no limit is set. One positive side is
  // enough to set the hint, and the other then has a minimum of 0.
  if (settings.minWidth > 0 || settings.minHeight > 0) {
    GdkGeometry limits{};
    limits.min_width = settings.minWidth;
    limits.min_height = settings.minHeight;
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &limits, GDK_HINT_MIN_SIZE);
  }
  WebKitWebView* view = createView(setup);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, startUri.c_str());
  return GTK_WINDOW(window);
}

GtkWindow* openWebWindow(GtkApplication* app, const WindowSettings& settings, const ViewSetup& setup,
                         const std::string& startUri) {
  GtkWindow* window = createWebWindow(app, settings, setup, startUri);
  gtk_widget_show_all(GTK_WIDGET(window));
  presentWindow(window);
  return window;
}

void presentWindow(GtkWindow* window) {
  // Remains the value when the window is not realized yet or does not run on X11.
  guint32 time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
  // A real server time counts as user activity, so window managers do not
  // refuse the focus as stolen.
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (surface != nullptr && GDK_IS_X11_WINDOW(surface)) time = gdk_x11_get_server_time(surface);
#endif
  gtk_window_present_with_time(window, time);
}

}  // namespace pantrova::host
