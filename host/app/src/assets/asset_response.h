#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/asset_table.h"

namespace pantrova::host {

// What the custom scheme answers, before it becomes a WebKit response.
struct AssetResponse {
  int status;
  std::string reason;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // the security policy on every one
};

AssetResponse fileResponse(std::string_view contentType, std::string body);
AssetResponse notFoundResponse();

// The answer to pantrova://<host><path>: only the asset host is served.
AssetResponse respondToAssetRequest(const AssetTable& table, std::string_view host, std::string_view path);

}  // namespace pantrova::host
