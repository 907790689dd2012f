/*
 * Takes one call from its command name and JSON text to a reply. Unknown names, oversized or
 * unreadable text and wrong arguments are answered at once on the calling thread. A main-thread
 * command also runs right there, so the caller has to be on the main thread. Other commands run on
 * a worker, and their answer returns through runOnMain.
 */
#include "pantrova/host/command_dispatch.h"

#include <memory>
#include <string>

namespace pantrova::host {

namespace {

std::string quotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string busyMessage(std::string_view name) {
  return "The host is too busy to run " + quotedName(name) + " now; try again";
}

std::string tooLargeMessage(const Command& command) {
  return "The arguments of " + quotedName(command.name) + " are larger than the " +
         std::to_string(command.argumentsLimit) + " bytes it takes";
}

std::string unreadableMessage(const Command& command) {
  return "The arguments of " + quotedName(command.name) + " could not be read";
}

}  // namespace

void dispatchCommand(const CommandRegistry& registry, TaskRunner& runner, std::string_view name,
                     std::string_view argumentsJson, Reply reply) {
  const Command* command = registry.find(name);
  if (command == nullptr) return reply(CommandAnswer::failure(unknownCommandMessage(name)));
  // Measured before parsing, so an oversized text costs no parse; a text of exactly the limit
  // passes.
  if (argumentsJson.size() > command->argumentsLimit) return reply(CommandAnswer::failure(tooLargeMessage(*command)));
  // Shared, so a queued task holds the one parsed copy.
  auto args = std::make_shared<const nlohmann::json>(
      argumentsJson.empty() ? nlohmann::json(nullptr)
                            : nlohmann::json::parse(argumentsJson, nullptr, /*allow_exceptions=*/false));
  if (args->is_discarded()) return reply(CommandAnswer::failure(unreadableMessage(*command)));
  if (std::string fault = argumentFault(*command, *args); !fault.empty()) {
    return reply(CommandAnswer::failure(std::move(fault)));
  }
  if (command->runOn == RunOn::MainThread) return reply(runGuarded(*command, *args));

  // The arguments have passed argumentFault by now, so the key function can rely on the declared
  // names and types.
  const std::string key = command->queueKey ? command->queueKey(CommandArgs(*args)) : std::string();
  // The reply is shared so that it survives a refused queueing and stays callable.
  auto sharedReply = std::make_shared<Reply>(std::move(reply));
  // The task holds the command by pointer and the runner by reference, so the registry and the
  // runner must outlive queued work.
  const bool queued = runner.runOnWorker(command->queue, key, [command, args, sharedReply, &runner] {
    auto answer = std::make_shared<CommandAnswer>(runGuarded(*command, *args));
    runner.runOnMain([sharedReply, answer] { (*sharedReply)(*answer); });
  });
  if (!queued) (*sharedReply)(CommandAnswer::failure(busyMessage(name)));
}

}  // namespace pantrova::host
