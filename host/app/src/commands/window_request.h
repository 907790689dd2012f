#pragma once
// What the page asks of a window of its own (the customer display), read and
// checked before any window is touched.
#include <string>
#include <variant>

#include "pantrova/host/command_registry.h"

namespace pantrova::host {

struct WindowRequest {
  std::string label;
  std::string page;  // path and query on the host's origin, without the leading "/"
  std::string title;
  int x = 0;  // logical pixels; ignored when `centred`
  int y = 0;
  int width = 0;
  int height = 0;
  bool centred = false;  // on the monitor of the main window
  bool fullscreen = false;
  bool decorations = true;
  bool focus = true;
  bool resizable = true;
};

// The arguments of "window_open", in the order the command declares them.
std::vector<ArgSpec> windowRequestArgs();

// The request, or the sentence that refuses it (an address off the host's
// origin, an empty label or title, a size no monitor has).
std::variant<WindowRequest, std::string> readWindowRequest(const CommandArgs& args);

}  // namespace pantrova::host
