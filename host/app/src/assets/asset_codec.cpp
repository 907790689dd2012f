#include "assets/asset_codec.h"

#include <cstdint>

#include <brotli/decode.h>

namespace pantrova::host {

std::optional<std::string> decompressAsset(const EmbeddedAsset& asset) {
  // One spare byte shows a stream that decodes to more than the recorded size.
  std::string raw(asset.rawSize + 1, '\0');
  std::size_t size = raw.size();
  const auto result = BrotliDecoderDecompress(asset.size, asset.data, &size,
                                              reinterpret_cast<std::uint8_t*>(raw.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || size != asset.rawSize) return std::nullopt;
  raw.resize(size);
  return raw;
}

}  // namespace pantrova::host
