#pragma once
#include <string_view>

namespace pantrova::packer {

// The Content-Type a file is served with, chosen by its extension (any case);
// unknown extensions are served as opaque bytes.
std::string_view contentTypeFor(std::string_view path);

}  // namespace pantrova::packer
