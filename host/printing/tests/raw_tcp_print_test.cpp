// print_raw_tcp against real sockets on the loopback interface.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>

#include "loopback_peers.h"
#include "pantrova/engine/receipts/base64.h"
#include "pantrova/printing/raw_print.h"
#include "print_limits.h"

namespace {

using namespace std::chrono_literals;
using pantrova::engine::receipts::encodeBase64;
using pantrova::printing::printRawTcp;
using namespace pantrova::printing::testing;
using ::testing::AnyOf;
using ::testing::StartsWith;

using Clock = std::chrono::steady_clock;

// Cases aimed at ::1 run only where the machine has it; the test then reports a skip.
bool runsHere(const std::string& host) { return host.find(':') == std::string::npos || hasIpv6Loopback(); }

// Whole milliseconds, rounded down, on the steady clock, so a change of the system time cannot
// disturb the limits checked below.
std::chrono::milliseconds since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

TEST(RawTcpPrint, DeliversTheBytesUnchanged) {
  const std::string receipt = allByteValues(4);
  const struct {
    const char* name;
    std::string listenOn;
    std::string host;
    std::string dataBase64;
    std::string expected;
  } cases[] = {
      {"every byte value", "127.0.0.1", "127.0.0.1", encodeBase64(receipt), receipt},
      {"white space around the data", "127.0.0.1", "127.0.0.1", " " + encodeBase64("KOT 12\n") + "\r\n", "KOT 12\n"},
      {"empty data still connects", "127.0.0.1", "127.0.0.1", "", ""},
      {"IPv6 literal", "::1", "::1", encodeBase64(receipt), receipt},
      {"name from the resolver", "127.0.0.1", "localhost", encodeBase64("bill"), "bill"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves out this case only; the IPv4 cases after it still run.
    if (!runsHere(c.listenOn)) continue;
    CaptureServer printer(c.listenOn);
    EXPECT_EQ(printRawTcp(c.host, printer.port(), c.dataBase64, 5000), std::nullopt);
    // nextConnection answers once the connection has ended, so this compares the complete data. It
    // relies on printRawTcp closing its socket when it returns.
    EXPECT_EQ(printer.nextConnection(), c.expected);
  }
  // Stands after the loop because GTEST_SKIP leaves the test at once; placed earlier it would drop
  // the IPv4 cases too.
  if (!hasIpv6Loopback()) GTEST_SKIP() << "no ::1 on this machine: the IPv6 case did not run";
}

TEST(RawTcpPrint, AnswersWhyItCouldNotPrint) {
  const std::uint16_t closed = refusedPort();
  const std::string port = std::to_string(closed);
  const struct {
    const char* name;
    std::string host;
    std::string dataBase64;
    std::string expected;
  } cases[] = {
      // Decoding comes first: a refused port would answer otherwise.
      {"line break in the middle", "127.0.0.1", "QUJD\nREVG", "The print data is damaged: invalid character at offset 4"},
      {"refused port", "127.0.0.1", "QUJD", "Printer 127.0.0.1:" + port + " did not answer: Connection refused"},
      {"refused IPv6 port", "::1", "", "Printer ::1:" + port + " did not answer: Connection refused"},
      {"not an address", "999.1.1.1.1", "QUJD", "Printer address 999.1.1.1.1 is not valid: "},
      {"unresolvable name", "printer.invalid", "QUJD", "Printer address printer.invalid is not valid: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!runsHere(c.host)) continue;
    const auto failure = printRawTcp(c.host, closed, c.dataBase64, 5000);
    ASSERT_TRUE(failure.has_value());
    // A trailing space in `expected` marks a prefix. The two address cases use it because the
    // resolver's wording differs between systems.
    if (c.expected.back() == ' ') {
      // The resolver's own words follow.
      EXPECT_THAT(*failure, StartsWith(c.expected));
      // Longer than the prefix, so a reason really follows it.
      EXPECT_GT(failure->size(), c.expected.size());
    } else {
      EXPECT_EQ(*failure, c.expected);
    }
  }
  if (!hasIpv6Loopback()) GTEST_SKIP() << "no ::1 on this machine: the IPv6 case did not run";
}

TEST(RawTcpPrint, HostWithAControlCharacterIsRefusedBeforeAnyConnection) {
  using namespace std::string_literals;
  const std::string cases[] = {"127.0.0.1\0evil"s, "127.0.0.1\n", "\t127.0.0.1", "127.0.0.1\x7f"};
  CaptureServer printer;
  for (const std::string& host : cases) {
    SCOPED_TRACE(::testing::PrintToString(host));
    EXPECT_EQ(printRawTcp(host, printer.port(), encodeBase64("bill"), 5000),
              "Printer address " + host + " is not valid: the name holds a control character");
  }
  // A second is allowed for a stray connection to show up; none within it is the expected result.
  EXPECT_EQ(printer.nextConnection(std::chrono::seconds(1)), std::nullopt) << "a cut name reached the printer";
}

TEST(RawTcpPrint, PrinterThatHangsUpFailsTheSend) {
  HangUpPeer printer;
  // More than the socket buffers hold, so the send meets the closed peer.
  const auto failure = printRawTcp("127.0.0.1", printer.port(), encodeBase64(std::string(32 << 20, 'x')), 5000);
  ASSERT_TRUE(failure.has_value());
  const std::string prefix = "Sending to printer 127.0.0.1 failed: ";
  // Either error is right: it depends on whether the send meets a connection already known to be
  // closed or the reset arrives while it is under way.
  EXPECT_THAT(*failure, AnyOf(prefix + std::strerror(EPIPE), prefix + std::strerror(ECONNRESET)));
}

TEST(RawTcpPrint, PrinterThatStopsReadingFailsWithinTheSendLimit) {
  // The kernel completes the handshake for a queued connection, so the connect succeeds without an
  // accept and only the send can stall. The 4096-byte receive buffer makes that happen early.
  Listener printer("127.0.0.1", 16, 4096);  // connections queue up but are never read
  const auto start = Clock::now();
  const auto failure = printRawTcp("127.0.0.1", printer.port(), encodeBase64(std::string(32 << 20, 'x')), 500);
  const auto elapsed = since(start);
  // A blocking send that runs out of its send timeout reports EAGAIN, not ETIMEDOUT.
  EXPECT_EQ(failure, "Sending to printer 127.0.0.1 failed: " + std::string(std::strerror(EAGAIN)));
  // 50 ms below the 500 ms limit, as slack for timer rounding. The upper bound is wide because the
  // limit applies to each send, not to the whole print.
  EXPECT_GE(elapsed, 450ms);
  EXPECT_LT(elapsed, 10s);
}

TEST(RawTcpPrint, SlowPrinterIsFineWhileEachSendMovesWithinTheLimit) {
  // About 10 MB/s: the whole print takes longer than the limit, no single send does.
  CaptureServer printer("127.0.0.1", CaptureServer::Pace{256 << 10, 25ms}, 4096);
  const std::string receipt = allByteValues(64 << 10);  // 16 MiB
  const auto start = Clock::now();
  EXPECT_EQ(printRawTcp("127.0.0.1", printer.port(), encodeBase64(receipt), 500), std::nullopt);
  const auto received = printer.nextConnection();
  // Guards the test itself: a print finished within 500 ms would pass even if the limit covered
  // the whole job.
  EXPECT_GT(since(start), 500ms) << "the printer never made the sender wait";
  // Compared as a bool so that a mismatch does not print 16 MiB of bytes.
  EXPECT_TRUE(received == receipt);
}

TEST(RawTcpPrint, TheLimitIsClampedTo500To30000Ms) {
  const struct {
    std::uint32_t timeoutMs;
    // Both bounds are tried on and just outside the edge: 499 rises to 500 and 30001 falls to
    // 30000, while 1200 passes through unchanged.
    std::chrono::milliseconds limit;
  } cases[] = {{0, 500ms}, {499, 500ms}, {500, 500ms}, {1200, 1200ms}, {30000, 30000ms}, {30001, 30000ms},
               {100000, 30000ms}};
  for (const auto& c : cases) {
    SCOPED_TRACE("timeoutMs " + std::to_string(c.timeoutMs));
    EXPECT_EQ(pantrova::printing::internal::clampedPrintTimeLimit(c.timeoutMs), c.limit);
  }
}

// The connect really waits the clamped limit (the longest, 30 s, is the same
// code with a larger number: the clamp's table above covers it).
TEST(RawTcpPrint, ConnectWaitsTheClampedLimit) {
  const struct {
    std::uint32_t timeoutMs;
    // 50 ms less than the clamped limit: 0 becomes 500, so at least 450 is expected.
    std::chrono::milliseconds atLeast;
  } cases[] = {
      {0, 450ms},
      {1200, 1150ms},
  };
  std::vector<std::future<void>> runs;
  for (const auto& c : cases) {
    // The cases wait side by side, so the test takes about as long as the longest limit. Each task
    // has its own listener, whose full queue holds up only its own connect.
    runs.push_back(std::async(std::launch::async, [c] {
      UnansweredListener printer;
      const auto start = Clock::now();
      const auto failure = printRawTcp("127.0.0.1", printer.port(), "", c.timeoutMs);
      const auto elapsed = since(start);
      // Set inside the task because a trace applies only to the thread that made it.
      SCOPED_TRACE("timeoutMs " + std::to_string(c.timeoutMs));
      EXPECT_EQ(failure, "Printer 127.0.0.1:" + std::to_string(printer.port()) +
                             " did not answer: " + std::strerror(ETIMEDOUT));
      EXPECT_GE(elapsed, c.atLeast);
    }));
  }
  // Waits for each task and rethrows an exception that escaped it, which would otherwise go
  // unseen.
  for (auto& run : runs) run.get();
}

}  // namespace
