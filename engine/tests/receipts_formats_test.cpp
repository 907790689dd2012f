/*
 * Checks the text that goes onto receipts, bills, kitchen tickets and payment links by comparing
 * exact strings. Most tests walk a table of inputs and expected texts, with SCOPED_TRACE naming
 * the failing row. Amounts go from rupees through toReceiptPaise to whole paise before moneyText
 * sees them, and quantities are held in thousandths. Time zones are passed in, so one test uses
 * the system's zones and another a stub with fixed answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "pantrova/engine/native/system_time_zones.h"
#include "pantrova/engine/receipts/print_sources.h"
#include "pantrova/engine/receipts/receipt_formats.h"
#include "pantrova/engine/receipts/upi_link.h"

using namespace pantrova::engine;
using namespace pantrova::engine::receipts;

namespace {

constexpr std::int64_t kChristmasEvening = 1735140900000;  // 2024-12-25T15:35:00Z

// Rounding happens once, on the way to whole paise: 999.999 rupees is 99999.9 paise, becomes
// 100000 and prints as 1,000.00. Grouping takes the last three digits, then pairs, so 100000
// rupees reads 1,00,000.00.
TEST(ReceiptMoney, RoundsLikeThePrintedBillAndGroupsTheIndianWay) {
  struct Case {
    double rupees;
    const char* text;
  } cases[] = {
      {1234567.5, "12,34,567.50"},
      {0, "0.00"},
      {5, "5.00"},
      {999.999, "1,000.00"},
      {100000, "1,00,000.00"},
      {12345678901.25, "12,34,56,78,901.25"},
      {1.005, "1.01"},  // 100.49999… paise before the nudge
      {0.1 + 0.2, "0.30"},
      {-2.5, "-2.50"},
      {-1234.567, "-1,234.57"},
      {-0.004, "0.00"},  // rounds to zero paise: no sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rupees);
    const auto paise = toReceiptPaise(c.rupees);
    // ASSERT rather than EXPECT, because value() is read next; a failure here ends the whole test,
    // not just this row.
    ASSERT_TRUE(paise.ok()) << paise.error().message;
    EXPECT_EQ(moneyText(paise.value()), c.text);
  }
}

TEST(ReceiptMoney, RefusesAmountsItCannotHold) {
  // 1e15 rupees is 1e17 paise, which a 64-bit integer could still hold, so the accepted range is
  // narrower than the integer type.
  for (double rupees : {std::numeric_limits<double>::infinity(), std::nan(""), 1e15}) {
    SCOPED_TRACE(rupees);
    const auto paise = toReceiptPaise(rupees);
    ASSERT_FALSE(paise.ok());
    EXPECT_EQ(paise.error().kind, ErrorKind::Range);
    // Searching backwards from position 0 can match only at the start, so this pins the prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(paise.error().message.rfind("Invalid amount: ", 0), 0u) << paise.error().message;
  }
}

TEST(ReceiptNumbers, DropTrailingZeros) {
  struct Case {
    // Zeros go only from the fraction: 1500 gives 1.5, while 1000000 gives 1000, keeping its
    // whole-number zeros and taking no grouping commas.
    std::int64_t thousandths;
    const char* text;
  } quantities[] = {{1500, "1.5"}, {2000, "2"},     {275, "0.275"},    {250, "0.25"},
                    {0, "0"},      {-1500, "-1.5"}, {1000000, "1000"}, {1, "0.001"}};
  for (const auto& c : quantities) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(quantityText(MilliQty::of(c.thousandths)), c.text);
  }
}

TEST(ReceiptTimes, ShowTheMomentInTheDocumentsZone) {
  const SystemTimeZones zones;
  struct Case {
    std::int64_t epochMs;
    // An empty zone is expected to print the same as Asia/Kolkata.
    const char* zone;
    const char* dateTime;
    const char* time;
  } cases[] = {
      {kChristmasEvening, "Asia/Kolkata", "25-12-2024 21:05", "21:05"},
      {kChristmasEvening, "", "25-12-2024 21:05", "21:05"},
      {kChristmasEvening, "America/New_York", "25-12-2024 10:35", "10:35"},
      {1735669800000, "Asia/Kolkata", "01-01-2025 00:00", "00:00"},  // 2024-12-31T18:30:00Z
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dateTime);
    EXPECT_EQ(dateTimeText(c.epochMs, c.zone, zones), c.dateTime);
    EXPECT_EQ(timeText(c.epochMs, c.zone, zones), c.time);
  }
  // A missing moment prints as empty text, not as a placeholder or the epoch.
  EXPECT_EQ(dateTimeText(std::nullopt, "Asia/Kolkata", zones), "");
  EXPECT_EQ(timeText(std::nullopt, "Asia/Kolkata", zones), "");
}

// Intl writes midnight as hour 24 and refuses unknown zones.
class IntlLikeZones final : public TimeZones {
 public:
  // Ignores the instant and differs from the zone's answer in every printed part, so the expected
  // text shows which of the two was used.
  LocalDateTime systemLocalTime(std::int64_t) const override {
    return LocalDateTime{2025, 3, 9, 7, 45, 0, "Sun"};
  }

 protected:
  std::optional<LocalDateTime> localTimeOfZone(std::int64_t, std::string_view zone) const override {
    // The match is exact, so the upper-case name in the test below gets the zone's time only if it
    // is respelled before it arrives here.
    if (zone != "Asia/Kolkata") return std::nullopt;
    // The date is already the new day, so hour 24 must become 00 without moving the date on:
    // 01-01-2025 00:05.
    return LocalDateTime{2025, 1, 1, 24, 5, 0, "Wed"};
  }
};

TEST(ReceiptTimes, ReadMidnightAsZeroAndFallBackToTheComputersTime) {
  const IntlLikeZones zones;
  EXPECT_EQ(dateTimeText(0, "Asia/Kolkata", zones), "01-01-2025 00:05");
  EXPECT_EQ(dateTimeText(0, "Mars/Olympus", zones), "09-03-2025 07:45");
  EXPECT_EQ(dateTimeText(0, "ASIA/KOLKATA", zones), "01-01-2025 00:05");  // the zone, in other letter case

}

// Masking starts at six digits and always prints six X's, whatever the number's length; separators
// are not counted. With five digits, 12-34-5 comes back untouched, dashes included.
TEST(PhoneMask, KeepsTheLastFourDigits) {
  struct Case {
    const char* phone;
    const char* printed;
  } cases[] = {
      {"9876543210", "XXXXXX3210"}, {"+91 98765 43210", "XXXXXX3210"},
      {"123456", "XXXXXX3456"},     {"12345", "12345"},
      {"12-34-5", "12-34-5"},       {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone);
    EXPECT_EQ(maskedPhone(c.phone), c.printed);
  }
}

TEST(UpiLink, EncodesEveryParameter) {
  struct Case {
    const char* name;
    const char* vpa;
    const char* payee;
    std::int64_t paise;
    const char* bill;
    // No value means that no link may be offered: the VPA is blank or the amount is not above
    // zero.
    std::optional<std::string> link;
  } cases[] = {
      {"bill A/12", "cafe@okaxis", "Cafe Blue", 123450, "A/12",
       "upi://pay?pa=cafe%40okaxis&pn=Cafe%20Blue&am=1234.50&cu=INR&tn=Bill%20A%2F12"},
      {"the extra reserved characters", " bar@upi ", "Rock'n (Roll)! ~Bar*", 5, "7",
       "upi://pay?pa=bar%40upi&pn=Rock%27n%20%28Roll%29%21%20%7EBar*&am=0.05&cu=INR&tn=Bill%207"},
      {"non-ASCII as UTF-8", "cafe@upi", "Caf\u00e9 & Co", 10000, "F-3",
       "upi://pay?pa=cafe%40upi&pn=Caf%C3%A9%20%26%20Co&am=100.00&cu=INR&tn=Bill%20F-3"},
      {"blank VPA", "  ", "Cafe", 10000, "1", std::nullopt},
      {"nothing to pay", "cafe@upi", "Cafe", 0, "1", std::nullopt},
      {"negative amount", "cafe@upi", "Cafe", -100, "1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The amount in the link is plain rupees without grouping, so 123450 paise becomes 1234.50.
    // Spaces around the VPA are trimmed before encoding, and inner spaces become %20, not a plus
    // sign.
    EXPECT_EQ(upiPaymentLink(c.vpa, c.payee, Paise::of(c.paise), c.bill), c.link);
  }
}

TEST(PrintSources, HeaderAndTitleFromTheOutlet) {
  // Values are matched by position, so reordering the struct's text members would still compile
  // but put them in the wrong fields.
  OutletParticulars outlet{
      "Spice Route", "Spice Route Indiranagar", "12 CMH Road", " ", "560038", "080-4000", "", "FSSAI-1"};
  const BillHeader header = billHeaderFor(outlet);
  // The part holding a single space is dropped along with its separator, leaving one comma between
  // street and PIN code.
  EXPECT_EQ(header.address, "12 CMH Road, 560038");
  EXPECT_EQ(header.fssaiNo, "FSSAI-1");
  EXPECT_EQ(billTitleFor(outlet), "BILL");
  // Filling in the GSTIN is what turns the title from BILL into TAX INVOICE.
  outlet.gstin = "29ABCDE1234F1Z5";
  outlet.address = outlet.pinCode = "";
  EXPECT_EQ(billHeaderFor(outlet).address, "");
  EXPECT_EQ(billTitleFor(outlet), "TAX INVOICE");
}

TEST(PrintSources, ComboPartsAndKitchenNames) {
  // A quantity of exactly one is left out; others, fractions included, go in front.
  EXPECT_EQ(comboPartText("Butter Naan", MilliQty::units(1), ""), "Butter Naan");
  EXPECT_EQ(comboPartText("Butter Naan", MilliQty::units(2), ""), "2 x Butter Naan");
  EXPECT_EQ(comboPartText("Lassi", MilliQty::of(500), "Sweet"), "0.5 x Lassi (Sweet)");

  const std::map<std::string, std::string, std::less<>> names{{"kn", "ಪನೀರ್"}, {"ta", " "}};
  EXPECT_EQ(kotRegionalName(names, "kn", "पनीर", false), "ಪನೀರ್");
  // A blank entry counts as missing, so the third argument is used, just as for a language not in
  // the map.
  EXPECT_EQ(kotRegionalName(names, "ta", "पनीर", false), "पनीर");
  EXPECT_EQ(kotRegionalName(names, "hi", "पनीर", false), "पनीर");
  // The final flag wins over the map: the result is empty although kn has a name.
  EXPECT_EQ(kotRegionalName(names, "kn", "पनीर", true), "");
}

}  // namespace
