#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pantrova::host {

// A request path as the asset table spells it: percent-decoded, repeated
// slashes folded, "." and ".." resolved without ever climbing above the root.
// None for a path that cannot name a file (a broken escape or a NUL byte).
std::optional<std::string> normaliseRequestPath(std::string_view raw);

// True when the last segment of a normalised path names a file type ("x.js").
bool hasFileExtension(std::string_view path);

}  // namespace pantrova::host
