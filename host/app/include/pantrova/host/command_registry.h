#pragma once
// The host's command bridge: each command (and each host service) the page may
// call is one registered handler with an argument spec, the thread it runs on
// and one answer shape, as a JSON value or a failure of one sentence.
//
// Page side, injected at document start into the main frame of every page the
// host serves, before any page script runs:
//   window.__PANTROVA_DESKTOP__   true inside the host; absent in a plain browser
//   window.__PANTROVA_SETTINGS__  frozen { cloudBaseUrl: string | null, version: "1.0.5" }
//   window.__PANTROVA_HOST__.invoke(cmd: string, args: object = {}) → Promise
//       resolves with the command's JSON answer (null when it answers nothing),
//       rejects with the failure's sentence (a plain string); rejects
//       without posting when the arguments cannot travel whole (see
//       bridge/page_script.cpp) and when no answer came within the
//       command's `answerWithin`.
// Wire: see bridge/bridge_message.h.
//
// Arguments: every declared key must be present with its type, keys matched
// exactly (case included). Keys a command does not declare are ignored, so an
// older host accepts a newer page's calls. A refused call never reaches its
// handler.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "pantrova/host/bridge_limits.h"

namespace pantrova::host {

// What a command answers: success with a JSON value, or one sentence.
class [[nodiscard]] CommandAnswer {
 public:
  static CommandAnswer success(nlohmann::json value = nullptr);
  static CommandAnswer failure(std::string sentence);

  bool ok() const { return ok_; }
  const nlohmann::json& value() const { return value_; }  // null after a failure
  const std::string& message() const { return message_; }  // empty after a success

 private:
  CommandAnswer(bool ok, nlohmann::json value, std::string message);
  bool ok_;
  nlohmann::json value_;
  std::string message_;
};

enum class ArgType {
  Text,     // JSON string
  Boolean,  // true / false
  UInt16,   // integer 0..65535
  UInt32,   // integer 0..4294967295
  Number,   // any JSON number
  Object,   // JSON object
  List,     // JSON array
};

struct ArgSpec {
  std::string key;
  ArgType type;
};

// The arguments of one call after the check passed: reading a declared key of
// its declared type cannot fail.
class CommandArgs {
 public:
  explicit CommandArgs(const nlohmann::json& object) : object_(object) {}

  std::string text(std::string_view key) const;
  bool flag(std::string_view key) const;
  std::uint16_t u16(std::string_view key) const;
  std::uint32_t u32(std::string_view key) const;
  double number(std::string_view key) const;
  const nlohmann::json& json(std::string_view key) const;  // Object / List
  const nlohmann::json& all() const { return object_; }

 private:
  const nlohmann::json& object_;
};

using CommandHandler = std::function<CommandAnswer(const CommandArgs&)>;

enum class RunOn {
  Worker,      // blocking work: a worker thread, never the window thread
  MainThread,  // window operations: GTK may only be touched there; keep it short
};

struct Command {
  std::string name;
  std::vector<ArgSpec> args;
  CommandHandler handler;
  RunOn runOn = RunOn::Worker;
  // The answer when the handler throws; "{reason}" becomes the exception's
  // text. Empty: "The command "<name>" stopped: {reason}".
  std::string stoppedMessage;
  // Worker commands: the queue they wait in, and the key that orders them
  // within it (empty function or text: no order).
  WorkQueueSpec queue = kGeneralQueue;
  std::function<std::string(const CommandArgs&)> queueKey;
  // The arguments' JSON text above this is refused before it is read.
  std::size_t argumentsLimit = kArgumentsLimitBytes;
  // The page rejects the call when no answer came within this.
  std::chrono::seconds answerWithin = kAnswerWithin;
};

class CommandRegistry {
 public:
  // Registering a name twice is a programming error: std::logic_error.
  void add(Command command);
  const Command* find(std::string_view name) const;
  void forEach(const std::function<void(const Command&)>& visit) const;

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

// The failure sentence for a call whose arguments do not fit the command's
// spec; empty when they fit. A null `args` counts as an empty object.
std::string argumentFault(const Command& command, const nlohmann::json& args);

// The handler's answer, with a throw turned into the command's stopped message.
CommandAnswer runGuarded(const Command& command, const nlohmann::json& args);

// The answer to a command name that nothing registered.
std::string unknownCommandMessage(std::string_view name);

}  // namespace pantrova::host
