#pragma once
#include <filesystem>

#include <webkit2/webkit2.h>

#include "desktop/asset_scheme.h"

namespace pantrova::host {

// The one web context of the process: storage under the per-user data folder
// (so local storage and IndexedDB persist across runs) and the asset scheme.
WebKitWebContext* createWebContext(const std::filesystem::path& dataFolder, AssetServer* assets);

}  // namespace pantrova::host
