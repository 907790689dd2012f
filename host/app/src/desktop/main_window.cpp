/*
 * Builds a GTK window around a web view and brings windows to the front. openWebWindow sets up the
 * window, asks createView for a view with the start script, bridge and navigation rule already in
 * place, and only then loads the address. That order matters: the first page needs the script and
 * the bridge from its beginning, and its own load passes through keepOnOwnOrigin too.
 */
#include "desktop/main_window.h"

#include <string_view>

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "app_identity.h"

namespace pantrova::host {

namespace {

// Pages stay on the host's origin; other addresses and new windows are refused
// (the customer display opens through a host window operation).
gboolean keepOnOwnOrigin(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // TRUE tells WebKit that the decision has been made here, FALSE leaves it to the default
  // handling.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // What remains are response decisions, about content whose navigation was already judged.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(
      webkit_navigation_policy_decision_get_navigation_action(navigation));
  const std::string_view uri = webkit_uri_request_get_uri(request);
  // With the slash included, a longer host name that starts with the same text is refused.
  const std::string origin = std::string(kOrigin) + "/";
  if (uri.starts_with(origin)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

WebKitWebView* createView(const ViewSetup& setup) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Only the top frame gets the script; frames embedded in a page run without it.
  WebKitUserScript* script =
      webkit_user_script_new(setup.startScript.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", setup.context, "user-content-manager", content, nullptr));
  // The view holds its own reference by now, so the one from the creation can go.
  g_object_unref(content);
  setup.bridge->attach(view);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, setup.consoleToStdout);
  g_signal_connect(view, "decide-policy", G_CALLBACK(keepOnOwnOrigin), nullptr);
  return view;
}

}  // namespace

GtkWindow* openWebWindow(GtkApplication* app, const WindowSettings& settings, const ViewSetup& setup,
                         const std::string& startUri) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_widget_set_name(window, settings.label.c_str());
  gtk_window_set_role(GTK_WINDOW(window), settings.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), settings.width, settings.height);
  GdkGeometry limits{};
  limits.min_width = settings.minWidth;
  limits.min_height = settings.minHeight;
  // Only the minimum size is flagged, so the other fields of the zeroed structure are ignored.
  gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &limits, GDK_HINT_MIN_SIZE);
  WebKitWebView* view = createView(setup);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  webkit_web_view_load_uri(view, startUri.c_str());
  // Showing the window creates its GDK surface, which presentWindow needs to ask for a server
  // time.
  gtk_widget_show_all(window);
  presentWindow(GTK_WINDOW(window));
  return GTK_WINDOW(window);
}

void presentWindow(GtkWindow* window) {
  guint32 time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
  // A real server time counts as user activity, so window managers do not
  // refuse the focus as stolen.
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  // A build with X11 support may still run on Wayland, so the type is checked at run time; there,
  // or without a surface, GDK_CURRENT_TIME stays.
  if (surface != nullptr && GDK_IS_X11_WINDOW(surface)) time = gdk_x11_get_server_time(surface);
#endif
  gtk_window_present_with_time(window, time);
}

}  // namespace pantrova::host
