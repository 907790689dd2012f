/*
 * Turns the arguments of a window request into a WindowRequest with checked values, or into one
 * sentence that refuses it. The argument list and the reader belong together: a name read here
 * must be declared there with the type its accessor stands for. The checks run from label to size
 * and the first that fails answers, so a request with several faults reports just one.
 */
#include "commands/window_request.h"

#include <cmath>
#include <optional>

namespace pantrova::host {

namespace {

// Larger than any monitor, smaller than anything GTK could overflow on.
constexpr double kMaxWindowSide = 16384;

// A page of the host's own origin: a relative path, never a scheme, a host
// or a backslash that some parsers read as a slash.
std::optional<std::string> ownPage(std::string text) {
  // The slash goes because AppWindows::open joins origin and page with its own: "/display" becomes
  // "display". A lone "/" ends up empty and is refused below.
  while (!text.empty() && text.front() == '/') {
    if (text.size() > 1 && text[1] == '/') return std::nullopt;  // "//host/…"
    text.erase(0, 1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  // A colon marks a scheme only ahead of the first "/", "?" or "#". "mailto:x" is refused;
  // "display?at=10:30" passes, its colon at 13 lying behind the "?" at 7.
  const auto colon = text.find(':');
  const auto pathEnd = text.find_first_of("/?#");
  if (colon != std::string::npos && (pathEnd == std::string::npos || colon < pathEnd)) return std::nullopt;
  return text;
}

std::optional<int> wholeCoordinate(double value) {
  // Tested before the cast, since converting a double that int cannot hold is undefined. The bound
  // is 65536 either way, so -1920, on a monitor to the left, passes while 10.5 and NaN do not.
  if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > kMaxWindowSide * 4) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::vector<ArgSpec> windowRequestArgs() {
  return {{"label", ArgType::Text},       {"url", ArgType::Text},        {"title", ArgType::Text},
          {"x", ArgType::Number},         {"y", ArgType::Number},        {"width", ArgType::UInt32},
          {"height", ArgType::UInt32},    {"centred", ArgType::Boolean}, {"fullscreen", ArgType::Boolean},
          {"decorations", ArgType::Boolean}, {"focus", ArgType::Boolean}, {"resizable", ArgType::Boolean}};
}

std::variant<WindowRequest, std::string> readWindowRequest(const CommandArgs& args) {
  WindowRequest request;
  request.label = args.text("label");
  request.title = args.text("title");
  if (request.label.empty()) return std::string("A window needs a label");
  if (request.title.empty()) return std::string("A window needs a title");
  const auto page = ownPage(args.text("url"));
  if (!page) return "The window address \"" + args.text("url") + "\" is not a page of the app";
  request.page = *page;
  const auto x = wholeCoordinate(args.number("x"));
  const auto y = wholeCoordinate(args.number("y"));
  if (!x || !y) return std::string("A window's position must be whole pixels on the screen");
  request.x = *x;
  request.y = *y;
  const auto width = args.u32("width");
  const auto height = args.u32("height");
  // 16384 still passes and 16385 does not; this bound also keeps the casts to int below from
  // overflowing.
  if (width == 0 || height == 0 || width > kMaxWindowSide || height > kMaxWindowSide) {
    return "A window cannot be " + std::to_string(width) + " × " + std::to_string(height) + " pixels";
  }
  request.width = static_cast<int>(width);
  request.height = static_cast<int>(height);
  request.centred = args.flag("centred");
  request.fullscreen = args.flag("fullscreen");
  request.decorations = args.flag("decorations");
  request.focus = args.flag("focus");
  request.resizable = args.flag("resizable");
  return request;
}

}  // namespace pantrova::host
