/*
 * Builds the script that gives a page its invoke and settle functions. invoke stores a promise's
 * callbacks under a fresh id and posts the call; settle later looks the id up, removes it and
 * resolves or rejects the promise, ignoring an id it does not know. The settings are written in as
 * a JSON literal ahead of the fixed script text, which refers to them by name.
 */
#include "bridge/page_script.h"

#include <nlohmann/json.hpp>

#include "app_identity.h"

namespace pantrova::host {

namespace {

// The message handler is captured before any page script runs, and the globals
// cannot be replaced afterwards.
constexpr const char* kBridgeScript = R"js(
  const channel = window.webkit.messageHandlers.pantrova;
  const pending = new Map();
  // Ids carry a token of this page load, so a late answer meant for the page
  // before a reload can never settle a call of this one.
  const pageToken = Math.random().toString(36).slice(2, 10);
  let nextId = 1;
  function invoke(cmd, args) {
    return new Promise((resolve, reject) => {
      const id = pageToken + '.' + nextId++;
      pending.set(id, { resolve, reject });
      try {
        channel.postMessage({ id, cmd: String(cmd), args: args === undefined ? {} : args });
      } catch (error) {
        pending.delete(id);
        reject(String(error && error.message ? error.message : error));
      }
    });
  }
  function settle(id, ok, value) {
    const call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    if (ok) call.resolve(value); else call.reject(value);
  }
  const fixed = (value) => ({ value, writable: false, configurable: false, enumerable: false });
  Object.defineProperty(window, '__PANTROVA_DESKTOP__', fixed(true));
  Object.defineProperty(window, '__PANTROVA_SETTINGS__', fixed(settings));
  Object.defineProperty(window, '__PANTROVA_HOST__', fixed(Object.freeze({ invoke, settle })));
)js";

}  // namespace

std::string pageStartScript(const PageSettings& page) {
  nlohmann::json settings = {{"cloudBaseUrl", nullptr}, {"version", std::string(kVersion)}};
  // Without a configured URL the key stays present with null rather than disappearing.
  if (page.cloudBaseUrl) settings["cloudBaseUrl"] = *page.cloudBaseUrl;
  const std::string literal = settings.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  // The declaration of settings must precede kBridgeScript, which uses that name. The enclosing
  // function keeps channel and pending out of the page's global scope.
  return "(() => {\n  const settings = Object.freeze(" + literal + ");" + kBridgeScript + "})();\n";
}

}  // namespace pantrova::host
