/*
 * Covers both directions of the page bridge without a browser. Envelopes go through
 * readBridgeCall, which either yields a command with its raw argument text or a fault for the
 * page, and answers go through settleScript, which writes the JavaScript that settles the waiting
 * call. The id ties the two together: it comes in with the envelope and goes back out in the
 * script.
 */
#include "bridge/bridge_message.h"

#include <gtest/gtest.h>

namespace pantrova::host {
namespace {

using nlohmann::json;

TEST(BridgeMessage, ReadsCallsAndTellsWhichCannotBeAnswered) {
  constexpr const char* kKey = "c0ffee";
  using Text = std::optional<std::string>;
  const Text none;
  struct Case {
    const char* name;
    BridgeEnvelope envelope;
    json id;  // null: dropped
    const char* cmd;
    const char* args;
    const char* fault;
  };
  // A fault keeps the id, so the page can still be told; a null id means there is nothing to
  // answer to, and the fault stays empty. An id may be a text or a number but not an object.
  // Arguments are passed on as text, unparsed, and are emptied when the call is refused.
  const Case cases[] = {
      {"a call", {"k3.1", kKey, "print_raw_os", R"({"printerName":"KOT"})"}, "k3.1", "print_raw_os",
       R"({"printerName":"KOT"})", ""},
      {"no arguments", {7, kKey, "list_os_printers", none}, 7, "list_os_printers", "", ""},
      // Arguments that will not parse still leave the id to answer with.
      {"unreadable arguments", {8, kKey, "secret_protect", R"({"text":"a\ud800b"})"}, 8, "secret_protect",
       R"({"text":"a\ud800b"})", ""},
      {"no command", {9, kKey, none, "{}"}, 9, "", "", "The call names no command"},
      {"empty command", {10, kKey, "", "{}"}, 10, "", "", "The call names no command"},
      {"no key: another frame", {11, none, "list_os_printers", "{}"}, 11, "", "", kForeignFrameMessage},
      {"a wrong key", {12, "c0ffef", "list_os_printers", "{}"}, 12, "", "", kForeignFrameMessage},
      {"no id", {nullptr, kKey, "list_os_printers", "{}"}, nullptr, "", "", ""},
      {"an object for an id", {{{"n", 1}}, kKey, "list_os_printers", "{}"}, nullptr, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BridgeCall call = readBridgeCall(c.envelope, kKey);
    EXPECT_EQ(call.id, c.id);
    EXPECT_EQ(call.cmd, c.cmd);
    EXPECT_EQ(call.args, c.args);
    EXPECT_EQ(call.fault, c.fault);
  }
}

TEST(BridgeMessage, WithoutAMainFrameKeyNoCallRuns) {
  // Two empty keys are equal, so a plain comparison would let this call through; an empty expected
  // key has to refuse it.
  const BridgeCall call = readBridgeCall({1, std::string(), "list_os_printers", std::nullopt}, "");
  EXPECT_EQ(call.fault, kForeignFrameMessage);
}

TEST(BridgeMessage, SettleScriptResolvesOrRejectsTheCall) {
  EXPECT_EQ(settleScript("k3.1", CommandAnswer::success()), R"(window.__PANTROVA_HOST__.settle("k3.1", true, null);)");
  // The JSON library sorts object keys, so isDefault comes before name whatever order the answer
  // was built in.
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
  // The loop variable is unsigned on purpose: as signed char, a byte like 0xE0 would be negative
  // and pass the check.
  for (const unsigned char c : script) ASSERT_LT(c, 0x80) << script;
  EXPECT_NE(script.find(R"(\u0915\u094b\u091f \u2028 \ufffd\ufffd)"), std::string::npos) << script;
}

}  // namespace
}  // namespace pantrova::host
