#pragma once
// The bridge's wire form: the page posts {id, cmd, args}; the host settles the
// page's promise for that id with window.__PANTROVA_HOST__.settle(id, ok, value).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "pantrova/host/command_registry.h"

namespace pantrova::host {

struct BridgeCall {
  nlohmann::json id;  // number or text; null when the message cannot be answered
  std::string cmd;
  nlohmann::json args;
  std::string fault;  // set: answer this failure instead of running anything
};

// Reads one posted message (its JSON text).
BridgeCall readBridgeCall(std::string_view messageJson);

// The script that resolves (success) or rejects (failure, with the sentence) the call `id`.
std::string settleScript(const nlohmann::json& id, const CommandAnswer& answer);

}  // namespace pantrova::host
