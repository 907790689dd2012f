#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "pantrova/hub/hub_reply.h"

// What the hub writes back: the status line, the fixed headers in their order,
// an empty line, then the compact JSON body (none for 204 and the busy 503).
namespace pantrova::hub {

struct Answer {
  std::uint16_t status = 200;
  std::string body;
};

[[nodiscard]] std::string_view reasonPhrase(std::uint16_t status);
// Everything before the body, each line ended by CR LF, the empty line included.
[[nodiscard]] std::string answerHead(const Answer& answer);
// {"error":{"message":…,"current":…}}, `current` only when the error has one.
[[nodiscard]] Answer errorAnswer(const HubError& error);
[[nodiscard]] Answer replyAnswer(const HubReply& reply);

}  // namespace pantrova::hub
