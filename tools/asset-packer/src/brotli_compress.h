#pragma once
#include <string>
#include <string_view>

namespace pantrova::packer {

// Brotli at its highest quality: packing runs once per build, serving often.
// Throws std::runtime_error when the encoder fails.
std::string brotliCompress(std::string_view raw);

}  // namespace pantrova::packer
