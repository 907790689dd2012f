/*
 * Lays out small bills and compares the printed text line by line with what is expected. Each test
 * starts from the fixture's takeaway bill, changes a few fields of the bill or its settings, and
 * reads the lines back; the layout runs anew on every read, so a change shows at once. Expected
 * rows with a label and an amount are built for 32 columns, the width of the 58 mm paper used by
 * default. Amounts are held in paise and tax rates in thousandths of a percent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "pantrova/engine/native/system_time_zones.h"
#include "pantrova/engine/receipts/bill_layout.h"
#include "pantrova/engine/receipts/text_rules.h"

using namespace pantrova::engine;
using namespace pantrova::engine::receipts;

namespace {

// Takes whole rupees only: rs(315) is 31500 paise.
Paise rs(std::int64_t rupees) { return Paise::of(rupees * 100); }

// A rate in percent as the bill carries it (thousandths of a percent).
MilliQty pct(double percent) { return MilliQty::of(static_cast<std::int64_t>(percent * 1000 + 0.5)); }

// Takes the price in rupees and the rates in hundredths of a percent, so 250 means 2.5%. The
// bill's totals are not touched; a test that adds dishes keeps the old ones unless it sets them.
receipts::BillLine dish(const char* name, std::int64_t taxable, std::int64_t cgstPct100, std::int64_t sgstPct100) {
  receipts::BillLine line;
  line.name = name;
  line.unitPrice = line.gross = line.taxableValue = rs(taxable);
  // Hundredths of a percent times 10 are the thousandths that the bill carries: 250 becomes 2500.
  line.cgstPct = MilliQty::of(cgstPct100 * 10);
  line.sgstPct = MilliQty::of(sgstPct100 * 10);
  // Rupees times hundredths of a percent, divided by 100, are paise: 200 * 250 / 100 = 500, or Rs
  // 5.00. The division drops fractions, so prices and rates should be picked to come out even.
  line.cgst = Paise::of(taxable * cgstPct100 / 100);
  line.sgst = Paise::of(taxable * sgstPct100 / 100);
  return line;
}

// Keeps only the text of each line, so its style is not checked. A rule across the paper shows up
// as "-", and a QR code as its payload.
std::vector<std::string> textsOf(const BillPrintData& bill, const ReceiptTemplate& settings,
                                 int paperWidthMm) {
  const SystemTimeZones zones;
  std::vector<std::string> out;
  for (const auto& line : billLayout(bill, settings, {paperWidthMm, CutMode::None, false}, zones).lines) {
    out.push_back(line.text);
  }
  return out;
}

// The whole line must match, leading spaces included; part of a line does not count.
bool printsIn(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A takeaway bill of two dishes with something left to pay.
struct BillFixture : ::testing::Test {
  BillPrintData bill;
  ReceiptTemplate settings;

  // The totals are set by hand to agree with the dishes: 200 + 100 is 300, 5% tax on it is 15,
  // together 315. The outlet's name begins with the brand name, which matters to tests that search
  // by prefix.
  BillFixture() {
    bill.header.brandName = "Spice Route";
    bill.header.outletName = "Spice Route Indiranagar";
    bill.invoiceNumber = "A/12";
    bill.orderType = "Takeaway";
    bill.lines = {dish("Dal Makhani", 200, 250, 250), dish("Jeera Rice", 100, 250, 250)};
    bill.subtotal = rs(300);
    bill.totalTax = rs(15);
    bill.grandTotal = bill.balanceDue = rs(315);
  }

  std::vector<std::string> texts(int paperWidthMm = 58) const {
    return textsOf(bill, settings, paperWidthMm);
  }
  bool prints(const std::string& text) const { return printsIn(texts(), text); }
  // The lines from the first one that starts with `from`, `count` of them.
  std::vector<std::string> linesFrom(const std::string& from, std::size_t count) const {
    // The lines are kept in a local because the iterators below point into it; the result is
    // copied out before it goes.
    const auto all = texts();
    auto it =
        std::find_if(all.begin(), all.end(), [&](const std::string& t) { return t.rfind(from, 0) == 0; });
    // Without a match the result is empty, so a comparison fails and does not read past the end.
    if (it == all.end()) return {};
    // Cut to what is left when fewer than count lines follow.
    return {it, it + std::min<std::ptrdiff_t>(count, all.end() - it)};
  }
};

// The padding comes from pairLines itself, so these rows check wording and amounts, not spacing.
// Only the first line is taken, so both texts must fit on one row.
std::string pair32(const std::string& left, const std::string& right) {
  return pairLines(left, right, 32).front();
}

// Lines with the same tax and rate share a row: the 2.5% dishes of 200 and 100 give 7.50 on
// 300.00. Sorting goes by the label as text, which puts 14% before 2.5%.
TEST_F(BillFixture, TaxBreakupSumsEachRateAndSortsByLabel) {
  settings.showTaxBreakup = true;
  receipts::BillLine thali = dish("Veg Thali", 400, 1400, 1400);
  thali.cessPct = pct(1);
  thali.cess = rs(4);
  receipts::BillLine beer = dish("Draught Beer", 250, 0, 0);
  beer.vatPct = pct(20);
  beer.vat = rs(50);
  receipts::BillLine free = dish("Staff Meal", 90, 250, 250);
  // A no-charge dish adds nothing to the breakup; counted in, it would raise the 2.5% base from
  // 300 to 390.
  free.isNc = true;
  // Put in front so that the rows are not already in the expected order.
  bill.lines.insert(bill.lines.begin(), {thali, beer, free});
  // Tax on charges has its own row after the sorted ones. The other charge taxes are zero and get
  // none.
  bill.chargesCgst = Paise::of(125);
  EXPECT_EQ(linesFrom("CGST", 8), (std::vector<std::string>{
                                      pair32("CGST 14% on 400.00", "56.00"),
                                      pair32("CGST 2.5% on 300.00", "7.50"),
                                      pair32("Cess 1% on 400.00", "4.00"),
                                      pair32("SGST 14% on 400.00", "56.00"),
                                      pair32("SGST 2.5% on 300.00", "7.50"),
                                      pair32("VAT 20% on 250.00", "50.00"),
                                      pair32("CGST on charges", "1.25"),
                                      "-",
                                  }));
  // Without the breakup there is one row, taken from the bill's totalTax: it still says 15.00
  // although dishes were added.
  settings.showTaxBreakup = false;
  EXPECT_EQ(linesFrom("Taxes", 2), (std::vector<std::string>{pair32("Taxes", "15.00"), "-"}));
}

// Rates finer than a hundredth of a percent keep their own rows, and every
// tax charged gets one, so the rows add up to the bill's taxes.
TEST_F(BillFixture, TaxBreakupPrintsRatesToThreeDecimalsAndLeavesNoTaxOut) {
  settings.showTaxBreakup = true;
  receipts::BillLine tea = dish("Masala Tea", 800, 0, 0);
  // Rounded to two decimals, 0.125 would become 0.13 and fall together with the coffee's rate.
  // Both have to stay apart, each with its own base.
  tea.cgstPct = tea.sgstPct = pct(0.125);
  tea.cgst = tea.sgst = Paise::of(100);
  // 0.004% of 800 rupees is 3.2 paise, sent as 3; even a rate this small gets its row.
  tea.cessPct = pct(0.004);
  tea.cess = Paise::of(3);
  receipts::BillLine coffee = dish("Filter Coffee", 400, 0, 0);
  coffee.cgstPct = coffee.sgstPct = pct(0.13);
  coffee.cgst = coffee.sgst = Paise::of(52);
  bill.lines = {tea, coffee};
  EXPECT_EQ(linesFrom("CGST", 6), (std::vector<std::string>{
                                      pair32("CGST 0.125% on 800.00", "1.00"),
                                      pair32("CGST 0.13% on 400.00", "0.52"),
                                      pair32("Cess 0.004% on 800.00", "0.03"),
                                      pair32("SGST 0.125% on 800.00", "1.00"),
                                      pair32("SGST 0.13% on 400.00", "0.52"),
                                      "-",
                                  }));
}

// The water has neither rate nor tax and leaves no row, nor does its 20 enter the base of the VAT
// row. The subtotal stays at 300.00 because it is printed as the bill gives it, not summed from
// the lines.
TEST_F(BillFixture, TaxBreakupSkipsOnlyATaxWithoutRateAndAmount) {
  settings.showTaxBreakup = true;
  receipts::BillLine water = dish("Mineral Water", 20, 0, 0);
  receipts::BillLine odd = dish("Corrected Line", 50, 0, 0);
  odd.vat = Paise::of(7);  // a tax whose rate was not sent still shows
  bill.lines = {water, odd};
  EXPECT_EQ(linesFrom("Subtotal", 3),
            (std::vector<std::string>{pair32("Subtotal", "300.00"), pair32("VAT 0% on 50.00", "0.07"), "-"}));
}

TEST_F(BillFixture, VoidedBillLeavesOutSavingsBalanceAndUpiQr) {
  settings.showDynamicUpiQr = true;
  bill.discountAmount = rs(20);
  bill.upiQrPayload = "upi://pay?pa=cafe%40upi&am=315.00";
  const std::vector<std::string> open = {"*** You saved Rs 20.00 ***", pair32("Balance due", "315.00"),
                                         "Scan to pay with any UPI app", bill.upiQrPayload};
  // All four are first seen on the open bill; otherwise their absence after voiding would prove
  // nothing.
  for (const auto& text : open) EXPECT_TRUE(prints(text)) << text;

  bill.voided = true;
  bill.voidReason = "Wrong table";
  for (const auto& text : open) EXPECT_FALSE(prints(text)) << text;
  // The void mark and its reason come directly below the title.
  EXPECT_EQ(linesFrom("TAX INVOICE", 3),
            (std::vector<std::string>{"TAX INVOICE", "*** VOID ***", "Reason: Wrong table"}));
}

// Each row names a printed line and a function that sets both its switch and its value. The line
// may appear only when the switch is on and the value is not blank; for the phone number, a single
// space counts as blank.
TEST_F(BillFixture, SettingLinesNeedTheSettingAndAValue) {
  struct Case {
    const char* printed;
    std::function<void(BillPrintData&, ReceiptTemplate&, bool on, bool blank)> set;
  } cases[] = {
      {"Ph: 080-4000", [](auto& b, auto& s, bool on,
                          bool blank) { s.showPhone = on, b.header.phone = blank ? " " : "080-4000"; }},
      {"GSTIN: 29AAA", [](auto& b, auto& s, bool on,
                          bool blank) { s.showGstin = on, b.header.gstin = blank ? "" : "29AAA"; }},
      {"FSSAI: 100", [](auto& b, auto& s, bool on,
                        bool blank) { s.showFssai = on, b.header.fssaiNo = blank ? "" : "100"; }},
      {"Served by: Ravi", [](auto& b, auto& s, bool on,
                             bool blank) { s.showWaiterName = on, b.waiterName = blank ? "" : "Ravi"; }},
      {"Customer: Asha",
       [](auto& b, auto& s, bool on, bool blank) {
         s.showCustomerDetails = on, b.customerName = blank ? "" : "Asha";
       }},
      {"Phone: XXXXXX3210",
       [](auto& b, auto& s, bool on, bool blank) {
         // Only the last four digits of the customer's number are printed, the rest as X.
         s.showCustomerDetails = on, b.customerPhone = blank ? "" : "9876543210";
       }},
      {"  HSN/SAC: 996331",
       [](auto& b, auto& s, bool on, bool blank) {
         // The expected text starts with two spaces, since the code is printed indented under its
         // dish.
         s.showHsnCode = on, b.lines[0].hsnSacCode = blank ? "" : "996331";
       }},
      {"** DUPLICATE **", [](auto& b, auto& s, bool on,
                             bool blank) { s.printDuplicateBillWatermark = on, b.duplicate = !blank; }},
      {"Scan for your e-bill & feedback",
       [](auto& b, auto& s, bool on, bool blank) {
         s.showFeedbackQr = on, b.eBillUrl = blank ? "" : "https://e.test/b/1";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    // Setting on with a value, setting off with a value, and setting on with a blank; only the
    // first prints the line.
    for (const auto& [on, blank, shown] :
         {std::tuple{true, false, true}, {false, false, false}, {true, true, false}}) {
      // Copies keep one combination's settings from carrying over into the next.
      BillPrintData b = bill;
      ReceiptTemplate s = settings;
      c.set(b, s, on, blank);
      EXPECT_EQ(printsIn(textsOf(b, s, 58), c.printed), shown)
          << "setting " << on << ", blank value " << blank;
    }
  }
}

TEST_F(BillFixture, HeaderComesFromTheHeaderLinesOrTheOutlet) {
  EXPECT_EQ(linesFrom("Spice Route", 3),
            (std::vector<std::string>{"Spice Route", "Spice Route Indiranagar", "-"}));
  // Names that differ only in case count as the same, so the outlet's is not printed again under
  // the brand.
  bill.header.outletName = "SPICE ROUTE";
  EXPECT_EQ(linesFrom("Spice Route", 2), (std::vector<std::string>{"Spice Route", "-"}));
  // A blank brand is skipped and the outlet's name moves to the top, followed by the address.
  bill.header.brandName = " ";
  bill.header.address = "12 CMH Road, 560038";
  EXPECT_EQ(linesFrom("SPICE ROUTE", 3),
            (std::vector<std::string>{"SPICE ROUTE", "12 CMH Road, 560038", "-"}));
  // Header lines of the template replace brand, outlet and address altogether, and a blank one
  // among them is dropped.
  settings.headerLines = {" ", "Hotel Sagar", "Since 1962"};
  EXPECT_EQ(texts().front(), "Hotel Sagar");
  EXPECT_EQ(linesFrom("Hotel Sagar", 3), (std::vector<std::string>{"Hotel Sagar", "Since 1962", "-"}));
}

// The rows are written out with their spaces, so this test also checks the column widths, which
// add up to 32 on the narrow paper.
TEST_F(BillFixture, ItemRowsCarryRateOnWidePaperAndNoChargeAsZero) {
  bill.lines[0].variantName = "Full";
  // 1500 thousandths print as 1.5. The amount stays 200.00, as it comes from the line and is not
  // worked out from the quantity.
  bill.lines[0].quantity = MilliQty::of(1500);
  // The dish keeps its price of 100 in the data; the mark alone makes it print as 0.00 with [NC]
  // after the name.
  bill.lines[1].isNc = true;
  bill.lines[1].parts = {"2 x Butter Naan"};
  EXPECT_EQ(linesFrom("Item", 5), (std::vector<std::string>{
                                      "Item                Qty   Amount",
                                      "-",
                                      "Dal Makhani (Full)  1.5   200.00",
                                      "Jeera Rice [NC]       1     0.00",
                                      "   - 2 x Butter Naan",
                                  }));
  // The 80 mm paper has room for a further column, the unit price between quantity and amount.
  const auto wide = texts(80);
  EXPECT_NE(std::find(wide.begin(), wide.end(), "Dal Makhani (Full)      1.5    200.00     200.00"),
            wide.end());
}

}  // namespace
