#pragma once
// The web view's network process takes its proxies from the environment,
// and unlike a browser it would send this machine's own addresses (the local
// cloud service, the hub) to the proxy too. They are added to no_proxy.
#include <string>
#include <string_view>

namespace pantrova::host {

// `noProxy` (comma-separated, as the variable holds it) with "localhost",
// "127.0.0.1" and "::1" added where missing.
std::string withLoopbackExempt(std::string_view noProxy);

// When a proxy variable is set, sets no_proxy and NO_PROXY to the list with
// loopback exempt. Call before any thread starts: it changes the environment.
void exemptLoopbackFromProxies();

}  // namespace pantrova::host
