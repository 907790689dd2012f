/*
 * Translates between the page's posted JSON and the host's calls and answers. Malformed text
 * yields a call with a null id instead of an exception; a usable id with a bad command yields a
 * fault that can still be sent back.
 */
#include "bridge/bridge_message.h"

namespace pantrova::host {

BridgeCall readBridgeCall(std::string_view messageJson) {
  BridgeCall call;
  const auto message = nlohmann::json::parse(messageJson, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object()) return call;
  const auto id = message.find("id");
  if (id == message.end() || !(id->is_number() || id->is_string())) return call;
  // The id is stored before the command is examined, so that a faulty command can still reject the
  // right promise.
  call.id = *id;
  const auto cmd = message.find("cmd");
  // get_ref throws on a type mismatch, so is_string has to be tested first.
  if (cmd == message.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty()) {
    call.fault = "The call names no command";
    return call;
  }
  call.cmd = cmd->get<std::string>();
  // Missing args stay null, which the argument check treats as an empty object.
  if (const auto args = message.find("args"); args != message.end()) call.args = *args;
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
