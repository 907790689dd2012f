#pragma once
// The bridge's wire form: the page posts {id, key, cmd, args} with the
// arguments as JSON text; the host settles the page's promise for that id
// with window.__PANTROVA_HOST__.settle(id, ok, value). The key is the one the
// host handed the main frame's start script: a message without it came from
// another frame (or past the page's own checks) and runs nothing.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "pantrova/host/command_registry.h"

namespace pantrova::host {

// The members of one posted message as the view handed them over; a member
// that is missing or of another type is empty.
struct BridgeEnvelope {
  nlohmann::json id;  // number or text, else null
  std::optional<std::string> key;
  std::optional<std::string> cmd;
  std::optional<std::string> args;  // the arguments' JSON text
};

struct BridgeCall {
  nlohmann::json id;  // null when the message cannot be answered
  std::string cmd;
  std::string args;   // JSON text; empty: none
  std::string fault;  // set: answer this failure instead of running anything
};

inline constexpr const char* kForeignFrameMessage = "Only the counter's own page may call the host";

// Reads one posted message against the key of the main frame.
BridgeCall readBridgeCall(BridgeEnvelope envelope, std::string_view mainFrameKey);

// The script that resolves (success) or rejects (failure, with the sentence) the call `id`.
std::string settleScript(const nlohmann::json& id, const CommandAnswer& answer);

}  // namespace pantrova::host
