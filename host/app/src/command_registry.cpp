/*
 * Keeps the commands by name and holds the checks around a call. argumentFault compares the
 * arguments with the command's declared list, and runGuarded then calls the handler and turns an
 * exception into a failure sentence. Both read null arguments as an empty object, so a command
 * that declares none can be called without any.
 */
#include "pantrova/host/command_registry.h"

#include <limits>
#include <stdexcept>

namespace pantrova::host {

CommandAnswer::CommandAnswer(bool ok, nlohmann::json value, std::string message)
    : ok_(ok), value_(std::move(value)), message_(std::move(message)) {}

CommandAnswer CommandAnswer::success(nlohmann::json value) { return {true, std::move(value), {}}; }

CommandAnswer CommandAnswer::failure(std::string sentence) { return {false, nullptr, std::move(sentence)}; }

void CommandRegistry::add(Command command) {
  if (command.name.empty() || !command.handler) throw std::logic_error("a command needs a name and a handler");
  // Copied out first, because the next line moves the command away and the error text still needs
  // its name.
  const std::string name = command.name;
  // An existing entry is left as it is, so the first registration stands and the second throws.
  if (!commands_.emplace(name, std::move(command)).second) {
    throw std::logic_error("command registered twice: " + name);
  }
}

const Command* CommandRegistry::find(std::string_view name) const {
  const auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : &found->second;
}

void CommandRegistry::forEach(const std::function<void(const Command&)>& visit) const {
  for (const auto& [name, command] : commands_) visit(command);
}

namespace {

// Accepts whole numbers however the JSON value stores them. With a max of 65535, 65535 passes,
// while 65536, -1 and 80.5 fail.
bool unsignedUpTo(const nlohmann::json& value, std::uint64_t max) {
  // Tested first because is_number_integer is also true for unsigned values, and a very large one
  // would not fit the signed read below.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= max;
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    return n >= 0 && static_cast<std::uint64_t>(n) <= max;
  }
  return false;
}

bool fits(const nlohmann::json& value, ArgType type) {
  switch (type) {
    case ArgType::Text: return value.is_string();
    case ArgType::Boolean: return value.is_boolean();
    case ArgType::UInt16: return unsignedUpTo(value, std::numeric_limits<std::uint16_t>::max());
    case ArgType::UInt32: return unsignedUpTo(value, std::numeric_limits<std::uint32_t>::max());
    case ArgType::Number: return value.is_number();
    case ArgType::Object: return value.is_object();
    case ArgType::List: return value.is_array();
  }
  return false;
}

const char* describe(ArgType type) {
  switch (type) {
    case ArgType::Text: return "a text";
    case ArgType::Boolean: return "true or false";
    case ArgType::UInt16: return "a whole number from 0 to 65535";
    case ArgType::UInt32: return "a whole number from 0 to 4294967295";
    case ArgType::Number: return "a number";
    case ArgType::Object: return "an object";
    case ArgType::List: return "a list";
  }
  return "?";
}

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A call without arguments (null) counts as one with none.
const nlohmann::json& argumentsOf(const nlohmann::json& args) {
  // Static, since the function returns a reference and a local object would be gone by then.
  static const nlohmann::json none = nlohmann::json::object();
  return args.is_null() ? none : args;
}

}  // namespace

// An empty result means the arguments fit. The first fault in declared order is reported, and
// members the command does not declare are ignored.
std::string argumentFault(const Command& command, const nlohmann::json& args) {
  const nlohmann::json& object = argumentsOf(args);
  if (!object.is_object()) return "The arguments of " + inQuotes(command.name) + " must be an object";
  for (const ArgSpec& spec : command.args) {
    const auto found = object.find(spec.key);
    if (found == object.end()) {
      return "The command " + inQuotes(command.name) + " needs the argument " + inQuotes(spec.key);
    }
    // A member that is present but null is not missing; it fails here, as null fits none of the
    // types.
    if (!fits(*found, spec.type)) {
      return "The argument " + inQuotes(spec.key) + " of " + inQuotes(command.name) + " must be " +
             describe(spec.type);
    }
  }
  return {};
}

namespace {

std::string stoppedAnswer(const Command& command, std::string_view reason) {
  std::string text = command.stoppedMessage.empty()
                         ? "The command " + inQuotes(command.name) + " stopped: {reason}"
                         : command.stoppedMessage;
  const auto at = text.find("{reason}");
  // The 8 is the length of "{reason}". Only the first marker is filled, and a message without one
  // is used unchanged.
  if (at != std::string::npos) text.replace(at, 8, reason);
  return text;
}

}  // namespace

// What a handler throws ends here as a failure, so dispatchCommand still has an answer to send.
CommandAnswer runGuarded(const Command& command, const nlohmann::json& args) {
  try {
    return command.handler(CommandArgs(argumentsOf(args)));
  } catch (const std::exception& error) {
    return CommandAnswer::failure(stoppedAnswer(command, error.what()));
  } catch (...) {
    return CommandAnswer::failure(stoppedAnswer(command, "unknown error"));
  }
}

std::string unknownCommandMessage(std::string_view name) { return "Unknown host command " + inQuotes(name); }

}  // namespace pantrova::host
