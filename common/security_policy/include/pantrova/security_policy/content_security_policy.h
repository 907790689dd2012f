#pragma once
#include <string_view>

namespace pantrova::security_policy {

// Sent with every response the host serves, and by the cloud stand-in with
// the UI it serves to browsers. 'wasm-unsafe-eval' lets the page
// compile the engine's WebAssembly without allowing script text to be
// evaluated; connect-src reaches the cloud, the hub and the page's own origin.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; "
    "script-src 'self' 'wasm-unsafe-eval'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob: http: https:; "
    "font-src 'self' data:; "
    "connect-src 'self' pantrova://localhost http: https: ws: wss:; "
    "frame-src 'self'; "
    "object-src 'none'";

}  // namespace pantrova::security_policy
