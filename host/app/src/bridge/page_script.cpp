/*
 * Builds the script that gives the page its side of the bridge. C++ writes the settings, the
 * limits and the key as constants in front of a fixed script body, and one closure holds them all.
 * In the page, invoke checks the arguments, files the promise in pending under a fresh id, starts
 * a timer and posts the message. The host's settle call, the timer or a failed post then removes
 * the entry, so the first of them decides the promise and an id no longer in pending is ignored.
 */
#include "bridge/page_script.h"

#include <nlohmann/json.hpp>

#include "app_identity.h"
#include "pantrova/host/bridge_limits.h"

namespace pantrova::host {

namespace {

// The message handler and the built-ins the bridge relies on are captured
// before any page script runs, and the globals cannot be replaced afterwards.
// A call the host could not read whole (a broken text, a function, a value too
// deep for the view's own message encoding, arguments over the size limit) is
// refused here instead of posted; a call the host never answers rejects after
// its command's time limit.
constexpr const char* kBridgeScript = R"js(
  const channel = window.webkit.messageHandlers.pantrova;
  const stringify = JSON.stringify;
  const setTimer = window.setTimeout.bind(window);
  const clearTimer = window.clearTimeout.bind(window);
  const isArray = Array.isArray;
  const protoOf = Object.getPrototypeOf;
  const objectProto = Object.prototype;
  const pending = new Map();
  // Ids carry a token of this page load, so a late answer meant for the page
  // before a reload can never settle a call of this one.
  const pageToken = Math.random().toString(36).slice(2, 10);
  let nextId = 1;

  const wellFormed = String.prototype.isWellFormed;
  function brokenText(text) {
    if (wellFormed) return !wellFormed.call(text);
    for (let i = 0; i < text.length; i++) {
      const unit = text.charCodeAt(i);
      if (unit >= 0xdc00 && unit <= 0xdfff) return true;
      if (unit >= 0xd800 && unit <= 0xdbff) {
        const low = text.charCodeAt(i + 1);
        if (!(low >= 0xdc00 && low <= 0xdfff)) return true;
        i++;
      }
    }
    return false;
  }

  // Why the value cannot travel to the host, or '' when it can.
  function unsendable(value, depth) {
    if (depth > limits.depth) return 'a value is nested deeper than ' + limits.depth + ' levels';
    switch (typeof value) {
      case 'string': return brokenText(value) ? 'a text holds a broken character' : '';
      case 'number': case 'boolean': case 'undefined': return '';
      case 'function': return 'a value is a function';
      case 'object': break;
      default: return 'a value is not plain data';
    }
    if (value === null) return '';
    const proto = protoOf(value);
    if (!isArray(value) && proto !== objectProto && proto !== null) return 'a value is not plain data';
    for (const key of Object.keys(value)) {
      if (brokenText(key)) return 'a name holds a broken character';
      const fault = unsendable(value[key], depth + 1);
      if (fault) return fault;
    }
    return '';
  }

  function invoke(cmd, args) {
    return new Promise((resolve, reject) => {
      const name = String(cmd);
      const limit = Object.hasOwn(limits.commands, name) ? limits.commands[name] : limits.other;
      const value = args === undefined ? {} : args;
      let text;
      try {
        const fault = unsendable(value, 1);
        if (fault) return reject('The arguments of "' + name + '" cannot be sent to the host: ' + fault);
        text = stringify(value);
      } catch (error) {
        return reject('The arguments of "' + name + '" cannot be sent to the host: ' + String(error && error.message ? error.message : error));
      }
      if (text.length > limit.bytes) {
        return reject('The arguments of "' + name + '" are larger than the ' + limit.bytes + ' bytes it takes');
      }
      const id = pageToken + '.' + nextId++;
      const timer = setTimer(() => {
        if (!pending.delete(id)) return;
        reject('The host did not answer "' + name + '" within ' + limit.seconds + ' seconds');
      }, limit.seconds * 1000);
      pending.set(id, { resolve, reject, timer });
      try {
        channel.postMessage({ id, key: bridgeKey, cmd: name, args: text });
      } catch (error) {
        pending.delete(id);
        clearTimer(timer);
        reject(String(error && error.message ? error.message : error));
      }
    });
  }
  function settle(id, ok, value) {
    const call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    clearTimer(call.timer);
    if (ok) call.resolve(value); else call.reject(value);
  }
  const fixed = (value) => ({ value, writable: false, configurable: false, enumerable: false });
  Object.defineProperty(window, '__PANTROVA_DESKTOP__', fixed(true));
  Object.defineProperty(window, '__PANTROVA_SETTINGS__', fixed(settings));
  Object.defineProperty(window, '__PANTROVA_HOST__', fixed(Object.freeze({ invoke, settle })));
)js";

// ASCII-only JSON is valid script text whatever it holds.
std::string literal(const nlohmann::json& value) {
  // The replace handler writes U+FFFD for bad UTF-8, where the default handler would throw.
  return value.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
}

// Gives the script its limits, so that the page refuses an oversized call before posting it;
// dispatchCommand checks the size again.
nlohmann::json limitsOf(const CommandRegistry& registry) {
  // Made an object at once: with no commands registered a plain json would be written as null, and
  // Object.hasOwn in the script throws on null.
  nlohmann::json commands = nlohmann::json::object();
  registry.forEach([&commands](const Command& command) {
    // The script multiplies the seconds by 1000 for its timer, so 30 becomes 30000 milliseconds.
    commands[command.name] = {{"bytes", command.argumentsLimit}, {"seconds", command.answerWithin.count()}};
  });
  // The script counts the arguments themselves as level 1, so with a depth of 2 it would pass {a:
  // 1} and refuse {a: [1]}. A name missing from commands is still posted under the limits in
  // other, and the host answers that it is unknown.
  return {{"depth", kBridgeDepthLimit},
          {"commands", commands},
          {"other", {{"bytes", kArgumentsLimitBytes}, {"seconds", kAnswerWithin.count()}}}};
}

}  // namespace

// Register the commands before this call, since a later one would get the limits in other. The key
// must be the one readBridgeCall compares with, or the host refuses the page's calls.
std::string pageStartScript(const PageSettings& page, const CommandRegistry& registry, std::string_view bridgeKey) {
  // The address starts as null, so the page finds the member even when it is unset.
  nlohmann::json settings = {{"cloudBaseUrl", nullptr}, {"version", std::string(kVersion)}};
  if (page.cloudBaseUrl) settings["cloudBaseUrl"] = *page.cloudBaseUrl;
  // The constants come first because the script body uses them by name. The surrounding function
  // keeps the key off window, where other scripts of the page could read it.
  return "(() => {\n  const settings = Object.freeze(" + literal(settings) + ");\n  const limits = " +
         literal(limitsOf(registry)) + ";\n  const bridgeKey = " + literal(std::string(bridgeKey)) + ";" +
         kBridgeScript + "})();\n";
}

}  // namespace pantrova::host
