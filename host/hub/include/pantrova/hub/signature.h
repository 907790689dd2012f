#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pantrova/hub/hub_reply.h"
#include "pantrova/hub/request_parser.h"

// The signature every request but the health probe and the preflight carries:
// `x-hub-ts` (ms since 1970) and `x-hub-sig`, the HMAC-SHA256 of four lines.
namespace pantrova::hub {

using Digest = std::array<unsigned char, 32>;

// A signed 64-bit decimal, a leading "+" allowed; 0 when missing or unreadable.
[[nodiscard]] std::int64_t parseTimestamp(std::optional<std::string_view> text);

[[nodiscard]] bool withinClockWindow(std::int64_t timestampMs, std::int64_t hubNowMs);

// The path, followed by "?after=" and the raw `after` value when the query has
// one; no other query parameter is signed.
[[nodiscard]] std::string signedPath(const Request& request);

// Timestamp, method, signed path and the body's SHA-256 in lower-case hex,
// joined by line feeds.
[[nodiscard]] std::string signedMessage(std::int64_t timestampMs, const Request& request);

[[nodiscard]] std::string sha256Hex(std::string_view bytes);
[[nodiscard]] Digest hmacSha256(std::string_view key, std::string_view message);

// Hexadecimal digits in either case, exactly 32 bytes' worth; nullopt otherwise.
[[nodiscard]] std::optional<Digest> decodeSignature(std::string_view hex);

// nullopt when the request is signed with `lanKey` within the clock window,
// else the refusal (503 while the hub has no key).
[[nodiscard]] std::optional<HubError> verifySignature(const Request& request, std::string_view lanKey,
                                                      std::int64_t hubNowMs);

}  // namespace pantrova::hub
