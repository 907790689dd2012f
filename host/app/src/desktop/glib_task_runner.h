#pragma once
#include <glib.h>

#include "pantrova/host/command_dispatch.h"

namespace pantrova::host {

// Workers from a GLib thread pool; main-thread work through the default main
// context. Running tasks refer to it, so it must live until the process ends.
class GlibTaskRunner final : public TaskRunner {
 public:
  GlibTaskRunner();
  GlibTaskRunner(const GlibTaskRunner&) = delete;
  GlibTaskRunner& operator=(const GlibTaskRunner&) = delete;

  bool runOnWorker(std::function<void()> task) override;
  void runOnMain(std::function<void()> task) override;

 private:
  GThreadPool* pool_;
};

}  // namespace pantrova::host
