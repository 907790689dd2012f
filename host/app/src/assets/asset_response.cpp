/*
 * Turns the host and path of a request into a complete answer. The table picks the asset, the
 * codec unpacks it, and the outcome becomes a 200, 404 or 500. One helper builds each answer,
 * errors included, so they all carry the same security headers.
 */
#include "assets/asset_response.h"

#include "app_identity.h"
#include "assets/asset_codec.h"
#include "pantrova/security_policy/content_security_policy.h"

namespace pantrova::host {

namespace {

AssetResponse withHeaders(int status, std::string reason, std::string_view contentType, std::string body) {
  return {status,
          std::move(reason),
          std::string(contentType),
          std::move(body),
          {{"Content-Security-Policy", std::string(security_policy::kContentSecurityPolicy)},
           {"X-Content-Type-Options", "nosniff"},
           {"Cache-Control", "no-cache"}}};
}

}  // namespace

AssetResponse fileResponse(std::string_view contentType, std::string body) {
  return withHeaders(200, "OK", contentType, std::move(body));
}

AssetResponse notFoundResponse() {
  return withHeaders(404, "Not Found", "text/plain; charset=utf-8", "Not found");
}

AssetResponse respondToAssetRequest(const AssetTable& table, std::string_view host, std::string_view path) {
  if (host != kAssetHost) return notFoundResponse();
  const EmbeddedAsset* asset = table.resolve(path);
  if (asset == nullptr) return notFoundResponse();
  auto raw = decompressAsset(*asset);
  // The path was found but its stored bytes did not decode, so the answer is a 500 and not a 404.
  if (!raw) return withHeaders(500, "Internal Server Error", "text/plain; charset=utf-8", "Damaged asset");
  return fileResponse(asset->contentType, std::move(*raw));
}

}  // namespace pantrova::host
