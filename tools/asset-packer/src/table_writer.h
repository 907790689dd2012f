#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace pantrova::packer {

struct PackedAsset {
  std::string requestPath;
  std::string contentType;
  std::string compressed;  // Brotli
  std::size_t rawSize;
};

// C++ source defining pantrova::host::embeddedAssets() over these entries, for
// the host's "assets/embedded_asset.h".
void writeAssetTable(std::ostream& out, const std::vector<PackedAsset>& assets);

}  // namespace pantrova::packer
