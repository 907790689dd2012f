/*
 * Registers the two commands that seal a text and open it again through the protector. They share
 * one queue and one answer helper.
 */
#include "commands/secret_commands.h"

namespace pantrova::host {

namespace {
// The key names the answer's only member: "sealed" after protecting, "text" after unprotecting. A
// failure carries the protector's own sentence.
CommandAnswer answerOf(const platform::SecretOutcome& outcome, const char* key) {
  if (!outcome.ok()) return CommandAnswer::failure(outcome.failure());
  return CommandAnswer::success({{key, outcome.text()}});
}
}  // namespace

// Both handlers keep a reference to the protector, so it must outlive the registered commands.
void registerSecretCommands(CommandRegistry& registry, platform::SecretProtector& protector) {
  // Workers: the first call reads (or makes) the key file.
  registry.add({.name = "secret_protect",
                .args = {{"text", ArgType::Text}},
                .handler = [&protector](const CommandArgs& args) {
                  return answerOf(protector.protect(args.text("text")), "sealed");
                },
                .stoppedMessage = "The secret could not be sealed: {reason}",
                .queue = kSecretQueue});
  registry.add({.name = "secret_unprotect",
                .args = {{"sealed", ArgType::Text}},
                .handler = [&protector](const CommandArgs& args) {
                  return answerOf(protector.unprotect(args.text("sealed")), "text");
                },
                .stoppedMessage = "The secret could not be opened: {reason}",
                .queue = kSecretQueue});
}

}  // namespace pantrova::host
