/*
 * Covers both directions of the bridge between page and host. Incoming text is read into a call
 * with an id, a command, arguments and a fault; an outgoing answer becomes a line of script that
 * settles the call with that id. The id ties the two together, so a message without a usable one
 * has nobody to answer.
 */
#include "bridge/bridge_message.h"

#include <gtest/gtest.h>

namespace pantrova::host {
namespace {

using nlohmann::json;

TEST(BridgeMessage, ReadsCallsAndTellsWhichCannotBeAnswered) {
  struct Case {
    const char* message;
    json id;  // null: dropped
    const char* cmd;
    json args;
    const char* fault;
  };
  // A row with a fault keeps its id, so the page can be told, but its args stay null even where
  // the message held some. Dropped rows have an empty fault too; the null id is what sets them
  // apart.
  const Case cases[] = {
      {R"({"id":"k3.1","cmd":"print_raw_os","args":{"printerName":"KOT"}})", "k3.1", "print_raw_os",
       {{"printerName", "KOT"}}, ""},
      {R"({"id":7,"cmd":"list_os_printers"})", 7, "list_os_printers", nullptr, ""},
      {R"({"id":8,"args":{}})", 8, "", nullptr, "The call names no command"},
      {R"({"id":9,"cmd":""})", 9, "", nullptr, "The call names no command"},
      {R"({"id":10,"cmd":["print_raw_os"]})", 10, "", nullptr, "The call names no command"},
      {R"({"cmd":"list_os_printers"})", nullptr, "", nullptr, ""},
      {R"({"id":{"n":1},"cmd":"list_os_printers"})", nullptr, "", nullptr, ""},
      {R"(["print_raw_os"])", nullptr, "", nullptr, ""},
      {"not json", nullptr, "", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const BridgeCall call = readBridgeCall(c.message);
    EXPECT_EQ(call.id, c.id);
    EXPECT_EQ(call.cmd, c.cmd);
    EXPECT_EQ(call.args, c.args);
    EXPECT_EQ(call.fault, c.fault);
  }
}

// The id is written back in its own JSON type, quoted for "k3.1" and bare for 4. A failure's
// message goes out as a JSON string, so quotes inside it cannot end the script's literal.
TEST(BridgeMessage, SettleScriptResolvesOrRejectsTheCall) {
  EXPECT_EQ(settleScript("k3.1", CommandAnswer::success()), R"(window.__PANTROVA_HOST__.settle("k3.1", true, null);)");
  EXPECT_EQ(settleScript(4, CommandAnswer::success(json::array({{{"isDefault", true}, {"name", "KOT"}}}))),
            R"(window.__PANTROVA_HOST__.settle(4, true, [{"isDefault":true,"name":"KOT"}]);)");
  EXPECT_EQ(settleScript(5, CommandAnswer::failure(R"(Printer "KOT" is not installed: gone)")),
            R"(window.__PANTROVA_HOST__.settle(5, false, "Printer \"KOT\" is not installed: gone");)");
}

TEST(BridgeMessage, SettleScriptStaysAsciiWhateverTheAnswerHolds) {
  // A printer name in Devanagari, a line separator (ends a line in older script
  // engines) and bytes that are not UTF-8 at all.
  const std::string name = "\xE0\xA4\x95\xE0\xA5\x8B\xE0\xA4\x9F \xE2\x80\xA8 \xFF\xFE";
  const std::string script = settleScript(1, CommandAnswer::success({{"name", name}}));
  // The loop variable is unsigned because a signed char of 0x80 or more would be negative and pass
  // this check.
  for (const unsigned char c : script) ASSERT_LT(c, 0x80) << script;
  EXPECT_NE(script.find(R"(\u0915\u094b\u091f \u2028 \ufffd\ufffd)"), std::string::npos) << script;
}

}  // namespace
}  // namespace pantrova::host
