#pragma once
// Who the program is; fixed at build time. The user interface carries the same version.
#include <string_view>

namespace pantrova::host {

inline constexpr std::string_view kProductName = "Pantrova POS";
inline constexpr std::string_view kVersion = "1.0.5";
inline constexpr std::string_view kAppId = "com.pantrova.pos";

// Pages are served from pantrova://localhost/…, a secure, CORS-enabled scheme.
inline constexpr std::string_view kScheme = "pantrova";
inline constexpr std::string_view kAssetHost = "localhost";
inline constexpr std::string_view kOrigin = "pantrova://localhost";

}  // namespace pantrova::host
