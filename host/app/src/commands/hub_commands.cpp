/*
 * Registers hub_start, which passes the data folder, outlet, key and port to hubStart and answers
 * with its result or its failure sentence. The port is read from the environment once, at
 * registration, so a later change of the variable has no effect. Copies of the handler share one
 * flag for the success line in the log.
 */
#include "commands/hub_commands.h"

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "pantrova/hub/hub_start.h"

namespace pantrova::host {

namespace {

// An unset or empty variable gives the default port quietly; a text that is no port gives it with
// a line on stderr.
std::uint16_t hubPort() {
  const char* text = std::getenv("PANTROVA_HUB_PORT");
  if (text == nullptr || text[0] == '\0') return hub::limits::kHubPort;
  const std::string_view value(text);
  unsigned port = 0;
  const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), port);
  // Parsing stops at the first character that is no digit, so the end test refuses "7070x". 65536
  // parses but fails the range test, and 0 passes.
  if (failed == std::errc() && end == value.data() + value.size() && port <= 65535) {
    return static_cast<std::uint16_t>(port);
  }
  std::fprintf(stderr, "[hub] PANTROVA_HUB_PORT \"%s\" is not a port; the hub uses %u\n", text,
               static_cast<unsigned>(hub::limits::kHubPort));
  return hub::limits::kHubPort;
}

}  // namespace

void registerHubCommands(CommandRegistry& registry, const std::filesystem::path& dataFolder) {
  const std::uint16_t port = hubPort();
  // The first success is logged once, with the port read back from the socket.
  auto announced = std::make_shared<std::atomic<bool>>(false);
  // A worker: it runs to completion, holding the slot lock, before it answers.
  registry.add({.name = "hub_start",
                .args = {{"outletId", ArgType::Text}, {"lanKey", ArgType::Text}},
                .handler = [dataFolder, port, announced](const CommandArgs& args) {
                  auto outcome = hub::hubStart(dataFolder, args.text("outletId"), args.text("lanKey"), port);
                  if (auto* failure = std::get_if<std::string>(&outcome)) {
                    // Logged before the return moves the sentence away.
                    std::fprintf(stderr, "[hub] %s\n", failure->c_str());
                    return CommandAnswer::failure(std::move(*failure));
                  }
                  const auto& answer = std::get<hub::HubStartAnswer>(outcome);
                  // exchange hands back the old value, so only one of two simultaneous successes
                  // sees false and logs.
                  if (!announced->exchange(true)) {
                    std::fprintf(stderr, "[hub] serving on port %u, state in %s\n",
                                 static_cast<unsigned>(hub::HubSlot::process().port().value_or(port)),
                                 (dataFolder / hub::kHubFolderName).c_str());
                  }
                  return CommandAnswer::success({{"lanUrls", answer.lanUrls}, {"devices", answer.devices}});
                },
                .stoppedMessage = "The hub could not start: {reason}",
                .queue = kHubQueue});
}

}  // namespace pantrova::host
