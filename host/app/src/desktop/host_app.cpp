/*
 * Runs the program from start to exit status: claim the single instance, register commands, build
 * the configuration, then hand control to the GTK main loop. The window is not opened by runHost
 * itself but by the first "activate" signal inside that loop; later activations only raise it. All
 * state sits in one HostRuntime that the signal handlers receive as their data pointer. The order
 * in runHost matters, because openMainWindow reads the configuration, the assets and the registry
 * without testing whether they are filled.
 */
#include "desktop/host_app.h"

#include <glib-unix.h>
#include <signal.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "app_identity.h"
#include "assets/asset_table.h"
#include "commands/host_commands.h"
#include "desktop/app_windows.h"
#include "desktop/asset_scheme.h"
#include "desktop/bridge_channel.h"
#include "desktop/glib_task_runner.h"
#include "desktop/main_window.h"
#include "desktop/page_printing.h"
#include "desktop/single_instance.h"
#include "desktop/web_context.h"
#include "desktop/window_commands.h"
#include "host_config.h"
#include "host_variant.h"
#include "loopback_proxy_exemption.h"
#include "pantrova/platform/random_token.h"
#include "pantrova/platform/startup_thread.h"
#include "pantrova/platform/user_data_folder.h"

namespace pantrova::host {

namespace {

// Everything the running host holds. Worker threads still busy with a command
// refer to it, so it is never destroyed: it ends with the process.
struct HostRuntime {
  // Members are initialised in the order of their declaration, not of this list. `services`
  // dereferences `secrets`, and `bridge` takes references to `registry` and `runner`, so those
  // must stay declared ahead of them.
  explicit HostRuntime(GtkApplication* application)
      : app(application),
        secrets(platform::userSecretProtector(platform::userDataFolder(kAppId))),
        services{*secrets},
        // Unguessable, so only the main frame's start script can post calls.
        bridge(registry, runner, platform::randomToken(16)),
        windows(application) {}

  GtkApplication* app;
  std::unique_ptr<platform::InstanceSocket> instanceGuard;
  CommandRegistry registry;
  GlibTaskRunner runner;
  std::unique_ptr<platform::SecretProtector> secrets;
  HostServices services;
  BridgeChannel bridge;
  AppWindows windows;
  // Empty until buildConfiguration has succeeded; runHost ends before the main loop if it fails,
  // so openMainWindow may dereference both.
  std::optional<HostConfig> config;
  std::optional<AssetTable> assets;
  HostVariant variant;
  AssetServer assetServer{};
  WebKitWebContext* context = nullptr;
  // Null until the first activation, which is how onActivate tells a first start from a later one.
  GtkWindow* mainWindow = nullptr;
};

int windowLoopFailed() {
  std::fprintf(stderr, "error while running the Counter POS\n");
  return 1;
}

// Configuration and asset index, built once on the large-stack start-up thread.
bool buildConfiguration(HostRuntime& host) {
  try {
    return platform::runOnThreadWithStack(platform::kStartupStackBytes, [&host] {
      host.config.emplace(buildHostConfig());
      host.assets.emplace(embeddedAssets());
      host.variant = hostVariant(*host.config);
    });
  } catch (const std::exception& error) {
    // An exception from the build becomes a log line and false, so runHost ends with status 1
    // before any window exists.
    std::fprintf(stderr, "[host] the configuration could not be built: %s\n", error.what());
    return false;
  }
}

void openMainWindow(HostRuntime& host) {
  const HostConfig& config = *host.config;
  // A failure here is only reported: the counter still opens, with storage that may not outlast
  // the session.
  if (std::string failure = platform::makePrivateFolder(config.dataFolder); !failure.empty()) {
    std::fprintf(stderr, "[host] %s; stored data will not last\n", failure.c_str());
  }
  // These pointers lead into the runtime itself, which is never destroyed, so they meet the rule
  // that the server outlives the context.
  host.assetServer = {&*host.assets, &host.variant};
  host.context = createWebContext(config.dataFolder, &host.assetServer);
  // The start script is made from the registry and the bridge key as they stand now, after runHost
  // has registered the commands.
  const ViewSetup setup{host.context, &host.bridge,
                        pageStartScript(config.page, host.registry, host.bridge.mainFrameKey()),
                        host.variant.consoleToStdout, host.variant.printFolder};
  host.mainWindow = openWebWindow(host.app, config.mainWindow, setup, std::string(kOrigin) + host.variant.startPath);
  // Comes before the quit handler below, and GLib calls handlers in the order they were connected:
  // the other windows are destroyed first, then the application quits.
  host.windows.adoptMain(host.mainWindow, setup);
  // Closing the main window ends the program, whatever other windows are open.
  g_signal_connect_swapped(host.mainWindow, "destroy", G_CALLBACK(g_application_quit), host.app);
}

// A polite stop (the session ending, a service manager) closes the program as
// its window's close button does.
gboolean quitOnSignal(gpointer data) {
  // GLib calls this from the main loop and not inside the Unix signal itself, so GTK may be used
  // here.
  auto& host = *static_cast<HostRuntime*>(data);
  cancelPrintDialogs();
  if (host.mainWindow != nullptr) gtk_widget_destroy(GTK_WIDGET(host.mainWindow));
  // Also needed when the signal comes before the first activation, with no main window whose
  // closing would quit.
  g_application_quit(G_APPLICATION(host.app));
  return G_SOURCE_REMOVE;
}

void onActivate(GtkApplication*, gpointer data) {
  auto& host = *static_cast<HostRuntime*>(data);
  if (host.mainWindow == nullptr) return openMainWindow(host);
  presentWindow(host.mainWindow);
  std::fprintf(stderr, "[host] a second start raised the main window\n");
}

}  // namespace

int runHost(int argc, char** argv) {
  exemptLoopbackFromProxies();  // first: no thread may read the environment meanwhile
  if (!gtk_init_check(&argc, &argv)) return windowLoopFailed();
  GtkApplication* app = gtk_application_new(std::string(kAppId).c_str(), G_APPLICATION_DEFAULT_FLAGS);
  auto* host = new HostRuntime(app);

  // Claimed before the configuration is built, so a second start does none of that work. On the
  // bus, running the application passes the activation to the first instance and returns; the
  // other two cases end here with status 0 or 1.
  switch (claimSingleInstance(app, host->instanceGuard)) {
    case InstanceClaim::SecondOnBus: return g_application_run(G_APPLICATION(app), argc, argv);
    case InstanceClaim::SecondTold: return 0;
    case InstanceClaim::SecondUnreachable: return 1;
    case InstanceClaim::First: break;
  }
  registerHostCommands(host->registry, host->services);
  registerWindowCommands(host->registry, host->windows);
  if (!buildConfiguration(*host)) return windowLoopFailed();
  // Possible only now, since the variant is a result of the configuration, and still ahead of the
  // main loop, so the start script sees these commands too.
  if (host->variant.addCommands) host->variant.addCommands(host->registry);

  // Connected before the run, which emits "activate"; connected later, the first start would open
  // no window.
  g_signal_connect(app, "activate", G_CALLBACK(onActivate), host);
  g_unix_signal_add(SIGTERM, quitOnSignal, host);
  g_unix_signal_add(SIGINT, quitOnSignal, host);
  if (g_application_run(G_APPLICATION(app), argc, argv) != 0) return windowLoopFailed();
  return 0;
}

}  // namespace pantrova::host
