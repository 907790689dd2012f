#pragma once
#include <string>

#include <webkit2/webkit2.h>

#include "pantrova/host/command_dispatch.h"

namespace pantrova::host {

inline constexpr const char* kBridgeHandlerName = "pantrova";

// Carries page calls to the registry and answers back into the calling view.
// Both the registry and the runner must outlive every view it is attached to.
class BridgeChannel {
 public:
  // `mainFrameKey`: the key the main frame's start script posts with each call.
  BridgeChannel(const CommandRegistry& registry, TaskRunner& runner, std::string mainFrameKey)
      : registry_(registry), runner_(runner), mainFrameKey_(std::move(mainFrameKey)) {}
  BridgeChannel(const BridgeChannel&) = delete;
  BridgeChannel& operator=(const BridgeChannel&) = delete;

  // Hooks the channel into a view's content manager before the view loads.
  void attach(WebKitWebView* view);

  // One posted message from `view`.
  void receive(WebKitWebView* view, JSCValue* message);

  const std::string& mainFrameKey() const { return mainFrameKey_; }

 private:
  const CommandRegistry& registry_;
  TaskRunner& runner_;
  const std::string mainFrameKey_;
};

}  // namespace pantrova::host
