// The command layer over any installed-printer implementation: decoding and
// the cashier's sentences, with a scripted stand-in for the system.
#include <gtest/gtest.h>

#include "pantrova/engine/receipts/base64.h"
#include "pantrova/printing/raw_print.h"

namespace {

using pantrova::platform::OsPrinters;
using pantrova::platform::PrinterEnumeration;
using pantrova::platform::SpoolFailure;
using pantrova::platform::SpoolStep;
using pantrova::printing::listOsPrinters;
using pantrova::printing::printRawOs;

// Set `failure` or `enumeration` before the call. printRaw records its arguments even when it
// answers a failure, so an empty `printed` shows that the command stopped earlier.
class ScriptedPrinters : public OsPrinters {
 public:
  std::optional<SpoolFailure> printRaw(const std::string& printerName, std::string_view bytes) override {
    printed.push_back({printerName, std::string(bytes)});
    return failure;
  }
  PrinterEnumeration listPrinters() override { return enumeration; }

  std::optional<SpoolFailure> failure;
  PrinterEnumeration enumeration;
  std::vector<std::pair<std::string, std::string>> printed;
};

TEST(RawOsPrint, HandsTheDecodedBytesToThePrinter) {
  ScriptedPrinters printers;
  // The explicit length carries the string past the NUL in its third byte, where a plain C string
  // would end.
  const std::string bytes("\x1b@\x00\xff receipt\n\x1dV\x00", 15);
  EXPECT_EQ(printRawOs(printers, "Counter", " " + pantrova::engine::receipts::encodeBase64(bytes) + "\n"),
            std::nullopt);
  ASSERT_EQ(printers.printed.size(), 1u);
  EXPECT_EQ(printers.printed[0].first, "Counter");
  EXPECT_EQ(printers.printed[0].second, bytes);
}

TEST(RawOsPrint, DamagedDataNeverReachesThePrinter) {
  ScriptedPrinters printers;
  // The line break sits at offset 4, between two valid groups of four. The text is also 9
  // characters long, but characters are checked before the length, so the offset is what gets
  // reported.
  EXPECT_EQ(printRawOs(printers, "Counter", "QUJD\nREVG"),
            "The print data is damaged: invalid character at offset 4");
  EXPECT_TRUE(printers.printed.empty());
}

TEST(RawOsPrint, QueueNameWithAControlCharacterNeverReachesTheSpooler) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL and what follows it in the name. The second name shows that a
  // trailing control character is refused, not trimmed as white space around the data is.
  for (const std::string& name : {"Counter\0Bar"s, "Counter\r"s}) {
    SCOPED_TRACE(::testing::PrintToString(name));
    ScriptedPrinters printers;
    EXPECT_EQ(printRawOs(printers, name, "QUJD"),
              "Printer \"" + name + "\" is not installed: the name holds a control character");
    EXPECT_TRUE(printers.printed.empty());
  }
}

TEST(RawOsPrint, WordsEachFailedStep) {
  const struct {
    SpoolStep step;
    std::string expected;
  } cases[] = {
      {SpoolStep::OpenPrinter, "Printer \"Bar KOT\" is not installed: The printer name is invalid."},
      {SpoolStep::StartJob, "Printer \"Bar KOT\": starting the job failed (The printer name is invalid.)"},
      {SpoolStep::StartPage, "Printer \"Bar KOT\": starting the page failed (The printer name is invalid.)"},
      {SpoolStep::SendData, "Printer \"Bar KOT\": sending the data failed (The printer name is invalid.)"},
  };
  // The reason is the same in each case, so only the step can change the sentence. OpenPrinter is
  // the one step worded as a printer that is not installed; the others name the step and put the
  // reason in brackets.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ScriptedPrinters printers;
    printers.failure = SpoolFailure{c.step, "The printer name is invalid."};
    EXPECT_EQ(printRawOs(printers, "Bar KOT", ""), c.expected);
  }
}

TEST(ListOsPrinters, WordsAFailure) {
  ScriptedPrinters printers;
  // Only the reason is scripted; listOsPrinters returns an empty list with it.
  printers.enumeration.failureReason = "The RPC server is unavailable.";
  const auto list = listOsPrinters(printers);
  EXPECT_EQ(list.failure, "The installed printers could not be listed: The RPC server is unavailable.");
  EXPECT_TRUE(list.printers.empty());
}

TEST(PrintTask, StoppedSentence) {
  EXPECT_EQ(pantrova::printing::printTaskStoppedMessage("std::bad_alloc"), "The print task stopped: std::bad_alloc");
}

}  // namespace
