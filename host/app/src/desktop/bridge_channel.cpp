/*
 * Receives the messages a page posts, checks where they come from and sends the command's answer
 * back into the same view as a script. A message is first cut down to an envelope of id, key,
 * command and arguments, which readBridgeCall turns into a call or a fault. Refusals and results
 * share one reply function, so the page gets both in the same form under its own id. A message
 * without a usable id ends with a log line, as there is nothing to answer to.
 */
#include "desktop/bridge_channel.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app_identity.h"
#include "bridge/bridge_message.h"

namespace pantrova::host {

namespace {

// The signal names the content manager but not the view, so the view to answer is kept beside the
// channel.
struct Binding {
  BridgeChannel* channel;
  WebKitWebView* view;
};

void onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  const auto* binding = static_cast<const Binding*>(data);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  G_GNUC_END_IGNORE_DEPRECATIONS
  binding->channel->receive(binding->view, value);
}

// Empty when the member is missing or not a string; numbers and objects are not converted. The
// property and its characters are both owned here and released on the way out.
std::optional<std::string> textMember(JSCValue* object, const char* name) {
  JSCValue* member = jsc_value_object_get_property(object, name);
  std::optional<std::string> text;
  if (member != nullptr && jsc_value_is_string(member)) {
    char* chars = jsc_value_to_string(member);
    if (chars != nullptr) text = chars;
    g_free(chars);
  }
  if (member != nullptr) g_object_unref(member);
  return text;
}

// Accepts a number or a string; anything else stays null, which makes receive() drop the message.
// A number is kept as a double, so 7 is held as 7.0, the same value to a script.
nlohmann::json idMember(JSCValue* object) {
  JSCValue* member = jsc_value_object_get_property(object, "id");
  nlohmann::json id;
  if (member != nullptr && jsc_value_is_number(member)) id = jsc_value_to_double(member);
  if (member != nullptr) g_object_unref(member);
  if (id.is_null()) {
    if (auto text = textMember(object, "id")) id = std::move(*text);
  }
  return id;
}

// The members are read one by one, so the id and the command stay readable
// whatever the arguments' text holds; the arguments of a message without the
// main frame's key are never even copied.
BridgeEnvelope envelopeOf(JSCValue* message, const std::string& mainFrameKey) {
  if (message == nullptr || !jsc_value_is_object(message)) return {};
  BridgeEnvelope envelope{idMember(message), textMember(message, "key"), textMember(message, "cmd"), std::nullopt};
  if (envelope.key == mainFrameKey) envelope.args = textMember(message, "args");
  return envelope;
}

// Only pages served from the host's own origin may call it.
bool fromOwnOrigin(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  // The closing slash ends the host name; without it, an address whose host merely begins with the
  // same letters would match.
  const std::string origin = std::string(kOrigin) + "/";
  return uri != nullptr && std::string_view(uri).starts_with(origin);
}

}  // namespace

void BridgeChannel::attach(WebKitWebView* view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  auto* binding = new Binding{this, view};
  const std::string signal = std::string("script-message-received::") + kBridgeHandlerName;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(onScriptMessage), binding,
                        [](gpointer data, GClosure*) { delete static_cast<Binding*>(data); }, GConnectFlags{});
  webkit_user_content_manager_register_script_message_handler(manager, kBridgeHandlerName);
}

void BridgeChannel::receive(WebKitWebView* view, JSCValue* message) {
  BridgeCall call = readBridgeCall(envelopeOf(message, mainFrameKey_), mainFrameKey_);
  if (call.id.is_null()) {
    std::fprintf(stderr, "[bridge] a message without an id was dropped\n");
    return;
  }
  if (call.fault == kForeignFrameMessage) {
    std::fprintf(stderr, "[bridge] a call from outside the main frame was refused\n");
  }
  // The view stays alive until its answer is delivered, even if its window closed meanwhile.
  std::shared_ptr<WebKitWebView> target(WEBKIT_WEB_VIEW(g_object_ref(view)), [](WebKitWebView* v) { g_object_unref(v); });
  // Captures its own id and view reference and nothing of this function's locals, because a
  // command may answer after receive() has returned.
  Reply reply = [target, id = call.id](const CommandAnswer& answer) {
    const std::string script = settleScript(id, answer);
    webkit_web_view_evaluate_javascript(target.get(), script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  };
  // The fault is answered before the origin is looked at, and both before dispatch, so a refused
  // call never reaches the registry.
  if (!call.fault.empty()) return reply(CommandAnswer::failure(call.fault));
  if (!fromOwnOrigin(view)) return reply(CommandAnswer::failure("This page may not call the host"));
  dispatchCommand(registry_, runner_, call.cmd, call.args, std::move(reply));
}

}  // namespace pantrova::host
