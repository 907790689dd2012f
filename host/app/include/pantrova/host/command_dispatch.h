#pragma once
// Running one bridge call: where the handler runs and how its answer gets back
// to the window thread.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "pantrova/host/command_registry.h"

namespace pantrova::host {

// The two places work can run. The GTK host backs it with a thread pool and the
// main loop; tests back it with plain threads.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  // false when the task could not be queued (the workers are saturated).
  [[nodiscard]] virtual bool runOnWorker(std::function<void()> task) = 0;
  virtual void runOnMain(std::function<void()> task) = 0;
};

using Reply = std::function<void(const CommandAnswer&)>;

// Called on the main thread. An unknown command or faulty arguments answer at
// once; otherwise the handler runs where its command says. `reply` runs exactly
// once, always on the main thread.
void dispatchCommand(const CommandRegistry& registry, TaskRunner& runner, std::string_view name,
                     const nlohmann::json& args, Reply reply);

}  // namespace pantrova::host
