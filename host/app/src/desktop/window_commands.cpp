/*
 * Gives the page three window operations as commands on the main thread. Each handler is wrapped
 * in a check for the main window, and what AppWindows returns goes back as a CommandAnswer;
 * opening a window first parses the arguments into a request.
 */
#include "desktop/window_commands.h"

namespace pantrova::host {

namespace {

constexpr const char* kNotReady = "The counter window is not open yet";

// Every window command answers this way until the main window exists.
CommandHandler whenReady(AppWindows& windows, std::function<CommandAnswer(const CommandArgs&)> handler) {
  return [&windows, handler = std::move(handler)](const CommandArgs& args) {
    // Checked at every call, not at registration, so the commands can be registered before the
    // window exists.
    if (!windows.ready()) return CommandAnswer::failure(kNotReady);
    return handler(args);
  };
}

}  // namespace

void registerWindowCommands(CommandRegistry& registry, AppWindows& windows) {
  registry.add({.name = "window_monitors",
                .args = {},
                .handler = whenReady(windows, [&windows](const CommandArgs&) {
                  return CommandAnswer::success(windows.monitors());
                }),
                .runOn = RunOn::MainThread});
  registry.add({.name = "window_focus",
                .args = {{"label", ArgType::Text}},
                .handler = whenReady(windows, [&windows](const CommandArgs& args) {
                  // The command succeeds whatever focus() returns; the page reads the outcome from
                  // "focused".
                  return CommandAnswer::success({{"focused", windows.focus(args.text("label"))}});
                }),
                .runOn = RunOn::MainThread});
  registry.add({.name = "window_open",
                .args = windowRequestArgs(),
                .handler = whenReady(windows, [&windows](const CommandArgs& args) {
                  auto request = readWindowRequest(args);
                  // The result holds either a fault text or a request; returning here keeps
                  // std::get below from throwing.
                  if (auto* fault = std::get_if<std::string>(&request)) return CommandAnswer::failure(*fault);
                  return CommandAnswer::success({{"created", windows.open(std::get<WindowRequest>(request))}});
                }),
                .runOn = RunOn::MainThread,
                .stoppedMessage = "Could not open the window: {reason}"});
}

}  // namespace pantrova::host
