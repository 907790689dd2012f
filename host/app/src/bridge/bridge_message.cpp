/*
 * Turns a posted envelope into a call to run, a failure to answer or nothing at all, and writes
 * the script that carries an answer back.
 */
#include "bridge/bridge_message.h"

namespace pantrova::host {

BridgeCall readBridgeCall(BridgeEnvelope envelope, std::string_view mainFrameKey) {
  BridgeCall call;
  // Without a usable id nothing can be settled. The fault stays empty too, so a caller must test
  // for a null id first.
  if (!(envelope.id.is_number() || envelope.id.is_string())) return call;
  call.id = std::move(envelope.id);
  // An empty main frame key matches no message, not even one whose key is empty.
  if (!envelope.key || mainFrameKey.empty() || *envelope.key != mainFrameKey) {
    call.fault = kForeignFrameMessage;
    return call;
  }
  if (!envelope.cmd || envelope.cmd->empty()) {
    call.fault = "The call names no command";
    return call;
  }
  call.cmd = std::move(*envelope.cmd);
  if (envelope.args) call.args = std::move(*envelope.args);
  return call;
}

namespace {
// ASCII-only JSON is valid script text whatever the answer holds; bad UTF-8 is replaced, never thrown.
std::string scriptLiteral(const nlohmann::json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string settleScript(const nlohmann::json& id, const CommandAnswer& answer) {
  const nlohmann::json payload = answer.ok() ? answer.value() : nlohmann::json(answer.message());
  return "window.__PANTROVA_HOST__.settle(" + scriptLiteral(id) + ", " + (answer.ok() ? "true" : "false") + ", " +
         scriptLiteral(payload) + ");";
}

}  // namespace pantrova::host
