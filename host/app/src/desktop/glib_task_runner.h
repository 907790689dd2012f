#pragma once
#include <glib.h>

#include "pantrova/host/command_dispatch.h"
#include "work_queues.h"

namespace pantrova::host {

// Workers from the host's work queues; main-thread work through the default
// main context. Running tasks refer to it, so it must live until the process ends.
class GlibTaskRunner final : public TaskRunner {
 public:
  GlibTaskRunner() = default;
  GlibTaskRunner(const GlibTaskRunner&) = delete;
  GlibTaskRunner& operator=(const GlibTaskRunner&) = delete;

  bool runOnWorker(const WorkQueueSpec& queue, const std::string& key, std::function<void()> task) override;
  void runOnMain(std::function<void()> task) override;

 private:
  WorkQueues queues_;
};

}  // namespace pantrova::host
