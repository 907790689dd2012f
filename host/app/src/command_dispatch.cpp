/*
 * Takes one named call from lookup through argument check to its reply. Refusals and main-thread
 * commands are answered before dispatchCommand returns; other commands run on a worker, and their
 * answer is posted back so that the reply runs on the main thread.
 */
#include "pantrova/host/command_dispatch.h"

#include <memory>
#include <string>

namespace pantrova::host {

namespace {
std::string busyMessage(std::string_view name) {
  return "The host is too busy to run \"" + std::string(name) + "\" now; try again";
}
}  // namespace

void dispatchCommand(const CommandRegistry& registry, TaskRunner& runner, std::string_view name,
                     const nlohmann::json& args, Reply reply) {
  const Command* command = registry.find(name);
  if (command == nullptr) return reply(CommandAnswer::failure(unknownCommandMessage(name)));
  if (std::string fault = argumentFault(*command, args); !fault.empty()) {
    return reply(CommandAnswer::failure(std::move(fault)));
  }
  if (command->runOn == RunOn::MainThread) return reply(runGuarded(*command, args));

  // The reply is shared so that it survives a refused queueing and stays callable.
  auto sharedReply = std::make_shared<Reply>(std::move(reply));
  // args is copied into the task because the caller's object may be gone by then; command and
  // runner are held by address and must outlive the task.
  const bool queued = runner.runOnWorker([command, args, sharedReply, &runner] {
    auto answer = std::make_shared<CommandAnswer>(runGuarded(*command, args));
    runner.runOnMain([sharedReply, answer] { (*sharedReply)(*answer); });
  });
  // Without this reply a refused call would leave its caller waiting.
  if (!queued) (*sharedReply)(CommandAnswer::failure(busyMessage(name)));
}

}  // namespace pantrova::host
