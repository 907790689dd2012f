#pragma once
// Running one bridge call: where the handler runs and how its answer gets back
// to the window thread.
#include <functional>
#include <string>
#include <string_view>

#include "pantrova/host/command_registry.h"

namespace pantrova::host {

// The two places work can run. The GTK host backs it with work queues and the
// main loop; tests back it with plain threads.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  // false when the task could not be queued (its queue or its key is full).
  [[nodiscard]] virtual bool runOnWorker(const WorkQueueSpec& queue, const std::string& key,
                                         std::function<void()> task) = 0;
  virtual void runOnMain(std::function<void()> task) = 0;
};

using Reply = std::function<void(const CommandAnswer&)>;

// Called on the main thread with the arguments' JSON text (empty: none). An
// unknown command, arguments over the command's size limit (refused before
// they are read), unreadable or faulty arguments answer at once; otherwise the
// handler runs where its command says. `reply` runs exactly once, always on
// the main thread.
void dispatchCommand(const CommandRegistry& registry, TaskRunner& runner, std::string_view name,
                     std::string_view argumentsJson, Reply reply);

}  // namespace pantrova::host
