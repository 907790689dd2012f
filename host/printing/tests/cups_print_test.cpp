// print_raw_os and list_os_printers through a CUPS scheduler of the test's own,
// whose raw queues print to capture listeners on the loopback interface.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "loopback_peers.h"
#include "pantrova/engine/receipts/base64.h"
#include "pantrova/printing/raw_print.h"
#include "private_cupsd.h"

namespace {

using pantrova::engine::receipts::encodeBase64;
using pantrova::printing::listOsPrinters;
using pantrova::printing::printRawOs;
using namespace pantrova::printing::testing;
using ::testing::EndsWith;
using ::testing::StartsWith;

// Raw queues: the receipt queue is the server's default; the closed one
// refuses new jobs.
class CupsQueues : public ::testing::Test {
 protected:
  // One scheduler and two capture printers serve the whole suite, because starting cupsd is slow.
  // Each step runs only if those before it succeeded, so setupFailure_ keeps the first cause.
  // Counter_Receipt and Closed_Counter share a device port, but the closed queue refuses its jobs.
  static void SetUpTestSuite() {
    receiptPrinter_ = std::make_unique<CaptureServer>();
    kitchenPrinter_ = std::make_unique<CaptureServer>();
    cupsd_ = std::make_unique<PrivateCupsd>();
    setupFailure_ = cupsd_->start();
    if (!setupFailure_) setupFailure_ = cupsd_->addRawQueue("Counter_Receipt", receiptPrinter_->port());
    if (!setupFailure_) setupFailure_ = cupsd_->addRawQueue("Bar_KOT", kitchenPrinter_->port());
    if (!setupFailure_) setupFailure_ = cupsd_->addRawQueue("Closed_Counter", receiptPrinter_->port());
    if (!setupFailure_) setupFailure_ = cupsd_->rejectJobs("Closed_Counter");
    if (!setupFailure_) setupFailure_ = cupsd_->setDefault("Counter_Receipt");
  }
  static void TearDownTestSuite() {
    // The scheduler goes first, so it is no longer running when the printers its queues point at
    // disappear.
    cupsd_.reset();
    receiptPrinter_.reset();
    kitchenPrinter_.reset();
  }
  void SetUp() override {
    // The streamed text is evaluated only when the assertion fails, which is exactly when
    // setupFailure_ holds a value.
    ASSERT_EQ(setupFailure_, std::nullopt) << *setupFailure_;
    // Repeated before each test because the client settings belong to the process, and other tests
    // in this program point them elsewhere.
    cupsd_->useForClients();
  }

  static inline std::unique_ptr<CaptureServer> receiptPrinter_;
  static inline std::unique_ptr<CaptureServer> kitchenPrinter_;
  static inline std::unique_ptr<PrivateCupsd> cupsd_;
  static inline std::optional<std::string> setupFailure_;
};

TEST_F(CupsQueues, RawJobArrivesByteForByte) {
  // 8 rounds of 256 values plus 4 command bytes make 2052 bytes. Zero bytes, line breaks and bytes
  // above 127 are among them, so a text conversion on the way would show.
  const std::string receipt = allByteValues(8) + "\x1dV\x41\x03";
  EXPECT_EQ(printRawOs("Counter_Receipt", encodeBase64(receipt)), std::nullopt);
  const auto received = receiptPrinter_->nextConnection();
  ASSERT_TRUE(received.has_value()) << cupsd_->errorLog();
  EXPECT_EQ(*received, receipt);
}

TEST_F(CupsQueues, EmptyDataSucceedsAndLeavesTheQueueFree) {
  EXPECT_EQ(printRawOs("Bar_KOT", ""), std::nullopt);
  // The empty job sends nothing to the printer, and the next job goes through.
  EXPECT_EQ(printRawOs("Bar_KOT", encodeBase64("KOT 7")), std::nullopt);
  // Connections are kept in the order they end. Had the empty job reached the printer, an empty
  // string would come out here instead of "KOT 7".
  EXPECT_EQ(kitchenPrinter_->nextConnection(), "KOT 7") << cupsd_->errorLog();
}

TEST_F(CupsQueues, UnknownQueueIsNotInstalled) {
  const std::string prefix = "Printer \"Roof_Bar\" is not installed: ";
  const auto failure = printRawOs("Roof_Bar", encodeBase64("KOT 9"));
  ASSERT_TRUE(failure.has_value());
  EXPECT_THAT(*failure, StartsWith(prefix));
  // The words after the prefix come from CUPS, so the test asks only that there are some.
  EXPECT_GT(failure->size(), prefix.size()) << "CUPS's description is missing";
}

TEST_F(CupsQueues, QueueThatRefusesJobsFailsToStartTheJob) {
  const std::string prefix = "Printer \"Closed_Counter\": starting the job failed (";
  const auto failure = printRawOs("Closed_Counter", encodeBase64("bill"));
  ASSERT_TRUE(failure.has_value());
  EXPECT_THAT(*failure, StartsWith(prefix));
  EXPECT_THAT(*failure, EndsWith(")"));
  // The extra 1 is the closing parenthesis: a failure with empty brackets has exactly that size
  // and must not pass.
  EXPECT_GT(failure->size(), prefix.size() + 1) << "CUPS's description is missing";
}

TEST_F(CupsQueues, ListsTheQueuesWithTheDefaultMarked) {
  const auto list = listOsPrinters();
  ASSERT_EQ(list.failure, std::nullopt);
  // The queues were added in a different order, Counter_Receipt first, so this also checks the
  // order of the listing.
  const struct {
    const char* name;
    bool isDefault;
  } expected[] = {{"Bar_KOT", false}, {"Closed_Counter", false}, {"Counter_Receipt", true}};
  // CUPS lists its queues sorted by name.
  ASSERT_EQ(list.printers.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(list.printers[i].name, expected[i].name);
    EXPECT_EQ(list.printers[i].isDefault, expected[i].isDefault);
  }
}

// A scheduler that answers but has no queues is a success with an empty list, unlike one that
// cannot be reached.
TEST(CupsWithoutQueues, ListIsEmpty) {
  PrivateCupsd cupsd;
  const auto failure = cupsd.start();
  ASSERT_EQ(failure, std::nullopt) << *failure;
  cupsd.useForClients();
  const auto list = listOsPrinters();
  EXPECT_EQ(list.failure, std::nullopt);
  EXPECT_TRUE(list.printers.empty());
}

TEST(CupsUnreachable, ListingFailsAndNoPrinterIsInstalled) {
  useUnreachableCupsServer();
  const auto list = listOsPrinters();
  ASSERT_TRUE(list.failure.has_value());
  EXPECT_THAT(*list.failure, StartsWith("The installed printers could not be listed: "));
  EXPECT_TRUE(list.printers.empty());
  // Without a scheduler the print gets the same sentence as an unknown queue, even though this
  // name exists in the suite above.
  const auto printed = printRawOs("Counter_Receipt", encodeBase64("bill"));
  ASSERT_TRUE(printed.has_value());
  EXPECT_THAT(*printed, StartsWith("Printer \"Counter_Receipt\" is not installed: "));
}

}  // namespace
