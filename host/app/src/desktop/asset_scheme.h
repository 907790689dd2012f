#pragma once
#include <webkit2/webkit2.h>

#include "assets/asset_table.h"
#include "host_variant.h"

namespace pantrova::host {

struct AssetServer {
  const AssetTable* table;
  const HostVariant* variant;
};

// Serves pantrova://localhost/… from `server` (which must outlive the
// context), marked secure and CORS-enabled so that storage, BroadcastChannel
// and fetch work as on an https origin.
void registerAssetScheme(WebKitWebContext* context, AssetServer* server);

}  // namespace pantrova::host
