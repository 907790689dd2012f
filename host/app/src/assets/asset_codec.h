#pragma once
#include <optional>
#include <string>

#include "assets/embedded_asset.h"

namespace pantrova::host {

// The file's bytes, decompressed for one request; none when the stored bytes
// do not decode to exactly the recorded size.
std::optional<std::string> decompressAsset(const EmbeddedAsset& asset);

}  // namespace pantrova::host
