/*
 * Creates the web context with its data and cache in separate folders under "webview", and
 * registers the asset scheme before the context is returned, so no view can load a page without
 * it.
 */
#include "desktop/web_context.h"

namespace pantrova::host {

WebKitWebContext* createWebContext(const std::filesystem::path& dataFolder, AssetServer* assets) {
  const auto data = (dataFolder / "webview" / "data").string();
  const auto cache = (dataFolder / "webview" / "cache").string();
  WebKitWebsiteDataManager* manager = WEBKIT_WEBSITE_DATA_MANAGER(
      g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", data.c_str(), "base-cache-directory",
                   cache.c_str(), nullptr));
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  // The context keeps its own reference to the manager.
  g_object_unref(manager);
  registerAssetScheme(context, assets);
  return context;
}

}  // namespace pantrova::host
