/*
 * Checks computeBillTotals against bills worked out by hand, from line gross through discounts,
 * taxes and charges to the round-off. The helpers build tax groups and lines from plain numbers,
 * and totalsOf unwraps the result for tests that expect success. Tests of refused input call
 * computeBillTotals directly, because totalsOf reports an error as a test failure. Amounts are
 * compared exactly, so a change in where a value is rounded can break a test by a single paisa.
 */
#include "pantrova/engine/bill_totals.h"

#include <gtest/gtest.h>

#include "fixtures/money_testing.h"

using namespace pantrova::engine;
using namespace testing_money;

namespace {

// The fields are filled by position: CGST and SGST come before the VAT rate, which stays empty
// here.
TaxGroup exclusive(double cgst, double sgst) {
  return {"gst", TaxType::GstExclusive, pct(cgst), pct(sgst), {}, {}};
}
TaxGroup inclusive(double cgst, double sgst) {
  return {"gst-in", TaxType::GstInclusive, pct(cgst), pct(sgst), {}, {}};
}
// Liquor carries VAT alone, so both GST rates are left empty.
TaxGroup liquorVat(double vat) { return {"liquor", TaxType::StateLiquorVat, {}, {}, pct(vat), {}}; }

// Without a tax argument the line gets a default TaxGroup, which the round-off test uses for a
// bill with no tax.
BillLine line(std::string id, double quantity, double unitPrice, TaxGroup tax = {}) {
  BillLine l;
  l.id = std::move(id);
  l.quantity = testing_money::qty(quantity);
  l.unitPrice = rs(unitPrice);
  l.tax = std::move(tax);
  return l;
}

// A refused bill is recorded as a failure with its message, and empty totals are returned instead
// of reading a value that is not there.
BillTotals totalsOf(const BillInput& in) {
  auto r = computeBillTotals(in);
  if (!r.ok()) ADD_FAILURE() << r.error().message;
  return r.ok() ? r.value() : BillTotals{};
}

TEST(BillTotals, OneLineWithServiceChargeAndChargesTax) {
  BillInput in;
  in.lines = {line("a", 1, 100, exclusive(2.5, 2.5))};
  in.serviceChargePct = pct(10);
  in.chargesTax = {pct(9), pct(9)};
  in.rounding = RoundOffMode::Nearest1;
  const auto t = totalsOf(in);
  EXPECT_EQ(t.lines[0].cgst, rs(2.5));
  EXPECT_EQ(t.lines[0].sgst, rs(2.5));
  EXPECT_EQ(t.serviceCharge, rs(10));
  EXPECT_EQ(t.chargesTax.cgst, rs(0.9));
  EXPECT_EQ(t.chargesTax.sgst, rs(0.9));
  // 100 + 5 line tax + 10 service charge + 1.80 tax on that charge = 116.80, so 0.20 brings it to
  // 117.
  EXPECT_EQ(t.roundOff, rs(0.2));
  EXPECT_EQ(t.grandTotal, rs(117));
  // 2.50 from the line and 0.90 from the service charge.
  EXPECT_EQ(t.taxBreakdown.cgst, rs(3.4));
  EXPECT_EQ(t.totalTax, rs(6.8));
}

TEST(BillTotals, MixedTaxTypesWithOrderDiscount) {
  BillInput in;
  in.lines = {line("food", 2, 250, exclusive(2.5, 2.5)), line("beer", 1, 180, liquorVat(20)),
              line("thali", 1, 105, inclusive(2.5, 2.5))};
  // 10 % of the 785 gross is 78.50, split as 50, 18 and 10.50 in proportion to the lines.
  in.orderDiscount = percentOff(10);
  in.serviceChargePct = pct(5);
  in.chargesTax = {pct(9), pct(9)};
  in.rounding = RoundOffMode::Nearest050;
  const auto t = totalsOf(in);

  // Exclusive tax and VAT are added to the taxable value, while inclusive tax is taken out of the
  // price. The thali is 105 - 10.50 = 94.50, of which 94.50 / 1.05 = 90 is taxable and 2.25 + 2.25
  // is tax, so its total stays 94.50.
  struct Expected {
    double gross, discount, taxable, cgst, sgst, vat, total;
  } expected[] = {{500, 50, 450, 11.25, 11.25, 0, 472.5},
                  {180, 18, 162, 0, 0, 32.4, 194.4},
                  {105, 10.5, 90, 2.25, 2.25, 0, 94.5}};
  ASSERT_EQ(t.lines.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(t.lines[i].id);
    EXPECT_EQ(t.lines[i].gross, rs(expected[i].gross));
    EXPECT_EQ(t.lines[i].discount, rs(expected[i].discount));
    EXPECT_EQ(t.lines[i].taxableValue, rs(expected[i].taxable));
    EXPECT_EQ(t.lines[i].cgst, rs(expected[i].cgst));
    EXPECT_EQ(t.lines[i].sgst, rs(expected[i].sgst));
    EXPECT_EQ(t.lines[i].vat, rs(expected[i].vat));
    EXPECT_EQ(t.lines[i].total, rs(expected[i].total));
  }
  EXPECT_EQ(t.itemsGross, rs(785));
  EXPECT_EQ(t.discountTotal, rs(78.5));
  // 5 % of the taxable values after discount: 450 + 162 + 90 = 702.
  EXPECT_EQ(t.serviceCharge, rs(35.1));
  // 9 % of 35.10 is 3.159, rounded to the paisa.
  EXPECT_EQ(t.chargesTax.cgst, rs(3.16));
  EXPECT_EQ(t.chargesTax.sgst, rs(3.16));
  // 11.25 + 2.25 from the lines and 3.16 from the service charge. SGST is the same, so the total
  // tax is 2 x 16.66 + 32.40 = 65.72.
  EXPECT_EQ(t.taxBreakdown.cgst, rs(16.66));
  EXPECT_EQ(t.taxBreakdown.vat, rs(32.4));
  EXPECT_EQ(t.totalTax, rs(65.72));
  EXPECT_EQ(t.roundOff, rs(0.18));  // unrounded 802.82
  EXPECT_EQ(t.grandTotal, rs(803));
}

TEST(BillTotals, LineGross) {
  struct Case {
    const char* name;
    double qty, unit, modifiers;
    bool nc;
    // 0.333 x 99.99 = 33.29667 becomes 33.30, and 2 x (120 + 15.50) = 271. Half of one paisa
    // becomes a whole one, and a no-charge line is worth nothing whatever its price and modifiers.
    double gross;
  } cases[] = {
      {"weighed quantity rounds to the paisa", 0.333, 99.99, 0, false, 33.30},
      {"modifiers are added per unit", 2, 120, 15.5, false, 271},
      {"half a paisa goes up", 0.5, 0.01, 0, false, 0.01},
      {"no-charge line", 3, 200, 10, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BillInput in;
    in.lines = {line("x", c.qty, c.unit, exclusive(2.5, 2.5))};
    in.lines[0].modifiersTotal = rs(c.modifiers);
    in.lines[0].isNc = c.nc;
    in.rounding = RoundOffMode::None;
    const auto t = totalsOf(in);
    EXPECT_EQ(t.lines[0].gross, rs(c.gross));
    EXPECT_EQ(t.itemsGross, rs(c.gross));
  }
}

TEST(BillTotals, DiscountsNeverDriveALineBelowZero) {
  BillInput in;
  in.lines = {line("small", 1, 40, exclusive(2.5, 2.5)), line("big", 1, 300, exclusive(2.5, 2.5))};
  // Larger than the line's 40, so the discount must be capped there instead of turning the line
  // negative.
  in.lines[0].itemDiscount = flatOff(500);
  in.orderDiscount = flatOff(30);
  in.rounding = RoundOffMode::None;
  const auto t = totalsOf(in);
  const auto& small = t.lines[0];
  EXPECT_EQ(small.discount, rs(40));
  EXPECT_EQ(small.taxableValue, Paise{});
  EXPECT_EQ(small.cgst, Paise{});
  EXPECT_EQ(small.total, Paise{});
  // The zeroed line takes no share: the whole order discount lands on the other.
  EXPECT_EQ(t.lines[1].discount, rs(30));
  // The big line is 300 - 30 = 270, plus 5 % tax of 13.50.
  EXPECT_EQ(t.grandTotal, rs(270 + 13.5));
}

// The lines cost 100 each, so the expected shares show directly which line bore the discount. The
// 10 % is taken only of lines that can share it, giving 10 and not 20 when the second is
// no-charge. A flat 25 falls wholly on the one discountable line, and a flat 1000 stops at the 200
// there is to discount. One paisa cannot be halved, so one line has to take it whole.
TEST(BillTotals, OrderDiscountSharing) {
  struct Case {
    const char* name;
    DiscountValue discount;
    bool secondNc, secondDiscountable;
    double first, second;
  } cases[] = {
      {"1 paisa over two equal lines goes to the first", flatOff(0.01), false, true, 0.01, 0},
      {"no-charge line takes no share", percentOff(10), true, true, 10, 0},
      {"not discountable line takes no share", flatOff(25), false, false, 25, 0},
      {"flat larger than the bill is capped", flatOff(1000), false, true, 100, 100},
      {"shared by net", flatOff(10), false, true, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BillInput in;
    in.lines = {line("a", 1, 100, exclusive(9, 9)), line("b", 1, 100, exclusive(9, 9))};
    in.lines[1].isNc = c.secondNc;
    in.lines[1].discountable = c.secondDiscountable;
    in.orderDiscount = c.discount;
    in.rounding = RoundOffMode::None;
    const auto t = totalsOf(in);
    EXPECT_EQ(t.lines[0].discount, rs(c.first));
    EXPECT_EQ(t.lines[1].discount, rs(c.second));
    // The shares must add up to the whole discount, with no paisa lost or gained in the split.
    EXPECT_EQ(t.discountTotal, rs(c.first + c.second));
  }
}

TEST(BillTotals, NoChargeLineAddsNothing) {
  BillInput in;
  in.lines = {line("paid", 1, 100, exclusive(2.5, 2.5)), line("free", 2, 250, liquorVat(20))};
  in.lines[1].isNc = true;
  // The line is already worth nothing, so its own discount must come out as zero too and not as
  // 10.
  in.lines[1].itemDiscount = flatOff(10);
  in.serviceChargePct = pct(10);
  in.rounding = RoundOffMode::None;
  const auto t = totalsOf(in);
  const auto& free = t.lines[1];
  for (Paise amount : {free.gross, free.discount, free.taxableValue, free.vat, free.total}) {
    EXPECT_EQ(amount, Paise{});
  }
  EXPECT_EQ(t.taxBreakdown.vat, Paise{});
  EXPECT_EQ(t.serviceCharge, rs(10));
  // 100 + 5 tax + 10 service charge. No charges tax is set, so the service charge goes untaxed.
  EXPECT_EQ(t.grandTotal, rs(115));
}

TEST(BillTotals, ChargesAndTheirTax) {
  BillInput in;
  in.lines = {line("thali", 1, 105, inclusive(2.5, 2.5))};
  in.serviceChargePct = pct(10);
  in.packagingCharge = rs(20);
  in.deliveryCharge = rs(40);
  in.chargesTax = {pct(9), pct(9)};
  in.rounding = RoundOffMode::None;
  const auto t = totalsOf(in);
  // Service charge on the value without the included tax.
  EXPECT_EQ(t.serviceCharge, rs(10));
  EXPECT_EQ(t.chargesTax.cgst, rs(6.3));  // 9 % of 70
  // 2.50 is the tax already inside the 105, reported here although it is not added to the total
  // again.
  EXPECT_EQ(t.taxBreakdown.cgst, rs(2.5 + 6.3));
  // The charges are 10 + 20 + 40 = 70, and their tax is 6.30 twice.
  EXPECT_EQ(t.grandTotal, rs(105 + 70 + 12.6));

  // Missing, zero and negative rates all give no service charge. The pct(-5) in the list still
  // calls the helper, as the loop variable of the same name is in scope only in the body.
  for (auto pct : {std::optional<BasisPoints>{}, std::optional{BasisPoints{}}, std::optional{pct(-5)}}) {
    in.serviceChargePct = pct;
    EXPECT_EQ(totalsOf(in).serviceCharge, Paise{});
  }
}

TEST(BillTotals, RoundOffModes) {
  struct Case {
    std::optional<std::string> rounding;
    double roundOff, grandTotal;
  } cases[] = {
      {std::nullopt, 0.27, 11},  // missing rounds to the nearest rupee
      {"NEAREST_1", 0.27, 11},  {"NEAREST_0_50", -0.23, 10.5}, {"UP_1", 0.27, 11}, {"DOWN_1", -0.73, 10},
      {"NONE", 0, 10.73},       {"TO_THE_MOON", 0, 10.73},  // unrecognised leaves it unrounded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rounding.value_or("(missing)"));
    BillInput in;
    in.lines = {line("a", 1, 10.73)};
    in.rounding = roundOffModeFrom(c.rounding);
    const auto t = totalsOf(in);
    EXPECT_EQ(t.roundOff, rs(c.roundOff));
    EXPECT_EQ(t.grandTotal, rs(c.grandTotal));
  }
}

// The first line is valid, so the message must name the line at fault, and one bad line refuses
// the whole bill. The second case breaks all three rules and expects the quantity message, which
// fixes the order of the checks.
TEST(BillTotals, RefusesInvalidLines) {
  struct Case {
    const char* name;
    double qty, unit, modifiers;
    const char* message;
  } cases[] = {
      {"zero quantity", 0, 10, 0, "Line bad: quantity must be > 0"},
      {"negative quantity checked before price", -1, -10, -1, "Line bad: quantity must be > 0"},
      {"negative price", 1, -0.01, 0, "Line bad: unitPrice must be \u2265 0"},
      {"negative modifiers", 1, 10, -2, "Line bad: modifiersTotal must be \u2265 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BillInput in;
    in.lines = {line("ok", 1, 50), line("bad", 1, c.unit)};
    in.lines[1].quantity = testing_money::qty(c.qty);
    in.lines[1].modifiersTotal = rs(c.modifiers);
    const auto r = computeBillTotals(in);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().kind, ErrorKind::Range);
    EXPECT_EQ(r.error().message, c.message);
  }
}

TEST(BillTotals, EmptyBillIsZero) {
  const auto t = totalsOf(BillInput{});
  EXPECT_TRUE(t.lines.empty());
  EXPECT_EQ(t.grandTotal, Paise{});
  EXPECT_EQ(t.roundOff, Paise{});
}

}  // namespace
