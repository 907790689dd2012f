#pragma once
// One file of the user interface as compiled into the program; the table
// itself is generated at build time by asset-packer.
#include <cstddef>
#include <span>
#include <string_view>

namespace pantrova::host {

struct EmbeddedAsset {
  std::string_view path;         // request path, "/index.html"
  std::string_view contentType;  // as served
  const unsigned char* data;     // Brotli-compressed bytes
  std::size_t size;
  std::size_t rawSize;  // size once decompressed
};

// The generated table (defined in the build folder's embedded_assets.cpp).
std::span<const EmbeddedAsset> embeddedAssets();

}  // namespace pantrova::host
