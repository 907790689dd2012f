#include "brotli_compress.h"

#include <cstdint>
#include <stdexcept>

#include <brotli/encode.h>

namespace pantrova::packer {

std::string brotliCompress(std::string_view raw) {
  // The bound is tiny for tiny inputs; a little slack keeps the encoder happy.
  std::string out(BrotliEncoderMaxCompressedSize(raw.size()) + 16, '\0');
  std::size_t size = out.size();
  const bool ok = BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                        raw.size(), reinterpret_cast<const std::uint8_t*>(raw.data()),
                                        &size, reinterpret_cast<std::uint8_t*>(out.data()));
  if (!ok) throw std::runtime_error("brotli could not compress the data");
  out.resize(size);
  return out;
}

}  // namespace pantrova::packer
