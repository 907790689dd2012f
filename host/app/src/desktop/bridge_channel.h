#pragma once
#include <webkit2/webkit2.h>

#include "pantrova/host/command_dispatch.h"

namespace pantrova::host {

inline constexpr const char* kBridgeHandlerName = "pantrova";

// Carries page calls to the registry and answers back into the calling view.
// Both the registry and the runner must outlive every view it is attached to.
class BridgeChannel {
 public:
  BridgeChannel(const CommandRegistry& registry, TaskRunner& runner) : registry_(registry), runner_(runner) {}
  BridgeChannel(const BridgeChannel&) = delete;
  BridgeChannel& operator=(const BridgeChannel&) = delete;

  // Hooks the channel into a view's content manager before the view loads.
  void attach(WebKitWebView* view);

  // One posted message (its JSON text) from `view`.
  void receive(WebKitWebView* view, const char* messageJson);

 private:
  const CommandRegistry& registry_;
  TaskRunner& runner_;
};

}  // namespace pantrova::host
