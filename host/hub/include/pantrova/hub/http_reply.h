#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pantrova/hub/hub_reply.h"

// How the hub writes a reply: the status line, the fixed headers in their
// order, an empty line, then the compact JSON body (none for a status alone).
namespace pantrova::hub {

[[nodiscard]] std::string_view reasonPhrase(std::uint16_t status);
// The body as sent: the reply's JSON text; for an error the envelope
// {"error":{"message":…,"current":…}}, `current` only when the error has one;
// nothing for a status alone.
[[nodiscard]] std::string replyBody(const HubReply& reply);
// Everything before a body of `bodyBytes`, each line ended by CR LF, the empty line included.
[[nodiscard]] std::string replyHead(std::uint16_t status, std::size_t bodyBytes);

}  // namespace pantrova::hub
