/*
 * Tests the steps a command passes through on its way to a result: lookup by name, checking of the
 * JSON arguments against the declared types, typed reading of them, and a guarded run.
 * argumentFault answers with an empty string when the arguments are fine and with a full sentence
 * otherwise. CommandArgs reads values that have passed that check, and runGuarded turns an
 * exception into a failed answer.
 */
#include "pantrova/host/command_registry.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace pantrova::host {
namespace {

using nlohmann::json;

// Supplies a command with text and both unsigned types. The declared order of args matters to the
// tests, because the first missing one is the one named.
Command printLike() {
  return {.name = "print_raw_tcp",
          .args = {{"host", ArgType::Text},
                   {"port", ArgType::UInt16},
                   {"dataBase64", ArgType::Text},
                   {"timeoutMs", ArgType::UInt32}},
          .handler = [](const CommandArgs&) { return CommandAnswer::success(); }};
}

TEST(ArgumentCheck, RefusesMissingAndMistypedArguments) {
  const json valid = {{"host", "10.0.0.9"}, {"port", 9100}, {"dataBase64", "G0A="}, {"timeoutMs", 5000}};
  // Changes a copy, so valid stays whole and each row differs from it in one argument.
  auto with = [&](const char* key, json value) {
    json args = valid;
    args[key] = std::move(value);
    return args;
  };
  auto without = [&](const char* key) {
    json args = valid;
    args.erase(key);
    return args;
  };
  struct Case {
    const char* name;
    json args;
    std::string fault;  // empty: accepted
  };
  // Numbers are neither rounded nor parsed from text: 9100.5 and "9100" fail with the same
  // sentence as -1 and 65536. A key in another case counts as an unknown extra, so "Host" leaves
  // "host" missing. Null arguments are treated as an empty object and report the first declared
  // name, while a list is refused as a whole.
  const Case cases[] = {
      {"all present", valid, ""},
      {"extra keys are ignored", with("copies", 2), ""},
      {"port at its top", with("port", 65535), ""},
      {"timeout at its top", with("timeoutMs", 4294967295u), ""},
      {"zero timeout", with("timeoutMs", 0), ""},
      {"missing port", without("port"), R"(The command "print_raw_tcp" needs the argument "port")"},
      {"key of another case", json{{"Host", "x"}, {"port", 1}, {"dataBase64", ""}, {"timeoutMs", 1}},
       R"(The command "print_raw_tcp" needs the argument "host")"},
      {"port above 16 bits", with("port", 65536),
       R"(The argument "port" of "print_raw_tcp" must be a whole number from 0 to 65535)"},
      {"negative port", with("port", -1),
       R"(The argument "port" of "print_raw_tcp" must be a whole number from 0 to 65535)"},
      {"fractional port", with("port", 9100.5),
       R"(The argument "port" of "print_raw_tcp" must be a whole number from 0 to 65535)"},
      {"port as text", with("port", "9100"),
       R"(The argument "port" of "print_raw_tcp" must be a whole number from 0 to 65535)"},
      {"timeout above 32 bits", with("timeoutMs", 4294967296u),
       R"(The argument "timeoutMs" of "print_raw_tcp" must be a whole number from 0 to 4294967295)"},
      {"null host", with("host", nullptr), R"(The argument "host" of "print_raw_tcp" must be a text)"},
      {"number as data", with("dataBase64", 12), R"(The argument "dataBase64" of "print_raw_tcp" must be a text)"},
      {"no arguments at all", nullptr, R"(The command "print_raw_tcp" needs the argument "host")"},
      {"arguments as a list", json::array({"10.0.0.9", 9100}),
       R"(The arguments of "print_raw_tcp" must be an object)"},
  };
  const Command command = printLike();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(argumentFault(command, c.args), c.fault);
  }
}

TEST(ArgumentCheck, EachTypeAcceptsItsOwnKindOnly) {
  struct Case {
    ArgType type;
    json good;
    json bad;
    const char* wanted;
  };
  // The bad values are near misses: 1 is not taken for true, "12.5" not for a number, and an empty
  // list not for an empty object. An empty text is still a text.
  const Case cases[] = {
      {ArgType::Boolean, true, 1, "true or false"},
      {ArgType::Number, 12.5, "12.5", "a number"},
      {ArgType::Object, json::object(), json::array(), "an object"},
      {ArgType::List, json::array({1}), json::object(), "a list"},
      {ArgType::Text, "", false, "a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    // The empty handler is enough, since checking arguments never runs it.
    const Command command{.name = "window_op", .args = {{"value", c.type}}, .handler = {}};
    // The JSON library reads a list of pairs that start with a string as an object, here {"value":
    // good}.
    EXPECT_EQ(argumentFault(command, {{"value", c.good}}), "");
    EXPECT_EQ(argumentFault(command, {{"value", c.bad}}),
              std::string(R"(The argument "value" of "window_op" must be )") + c.wanted);
  }
}

// The page may leave the arguments out, which arrives as null, so null has to pass when nothing is
// declared. Another kind of value is refused even though no argument would be read from it.
TEST(ArgumentCheck, CommandWithoutArgumentsTakesNullOrAnObject) {
  const Command command{.name = "list_os_printers", .args = {}, .handler = {}};
  EXPECT_EQ(argumentFault(command, nullptr), "");
  EXPECT_EQ(argumentFault(command, json::object()), "");
  EXPECT_EQ(argumentFault(command, "all"), R"(The arguments of "list_os_printers" must be an object)");
}

// Uses the highest value of each width, 65535 and 4294967295, which a signed type of the same
// width could not hold.
TEST(CommandArgs, ReadsCheckedValuesAsTheirTypes) {
  const json args = {{"host", "10.0.0.9"}, {"port", 65535}, {"timeoutMs", 4294967295u}, {"dataBase64", ""}};
  const CommandArgs read(args);
  EXPECT_EQ(read.text("host"), "10.0.0.9");
  EXPECT_EQ(read.u16("port"), 65535);
  EXPECT_EQ(read.u32("timeoutMs"), 4294967295u);
}

TEST(RunGuarded, AThrowingHandlerAnswersTheCommandsStoppedSentence) {
  Command print = printLike();
  print.stoppedMessage = "The print task stopped: {reason}";
  print.handler = [](const CommandArgs&) -> CommandAnswer { throw std::runtime_error("out of memory"); };
  // Null is passed although the command declares four arguments, and the handler still runs:
  // runGuarded does not check them, so argumentFault has to come first.
  const CommandAnswer answer = runGuarded(print, nullptr);
  EXPECT_FALSE(answer.ok());
  EXPECT_EQ(answer.message(), "The print task stopped: out of memory");

  const Command other{.name = "secret_protect", .args = {}, .handler = [](const CommandArgs&) -> CommandAnswer {
                        // An int has no what(), so the reason becomes "unknown error". With no
                        // stoppedMessage set, the sentence falls back to one that names the
                        // command.
                        throw 42;
                      }};
  EXPECT_EQ(runGuarded(other, nullptr).message(), R"(The command "secret_protect" stopped: unknown error)");
}

TEST(CommandRegistry, FindsByExactNameAndRefusesTwins) {
  CommandRegistry registry;
  registry.add(printLike());
  EXPECT_NE(registry.find("print_raw_tcp"), nullptr);
  EXPECT_EQ(registry.find("PRINT_RAW_TCP"), nullptr);
  EXPECT_EQ(registry.find("hub_start"), nullptr);
  // A second command of the same name throws instead of replacing the first, so a clash shows up
  // at registration.
  EXPECT_THROW(registry.add(printLike()), std::logic_error);
  EXPECT_EQ(unknownCommandMessage("hub_start"), R"(Unknown host command "hub_start")");
}

}  // namespace
}  // namespace pantrova::host
