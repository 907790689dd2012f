/*
 * Checks the money arithmetic on tables of worked numbers: conversion from floating-point input to
 * whole counts, integer division with its three rounding rules, largest-remainder shares, capped
 * discounts, round-off modes, the tax split of a line and the short display text. Each table is
 * looped over under a SCOPED_TRACE, so a failure names its row. Amounts are whole paise, so 14950
 * means ₹149.50, and much of what the tables fix is which way a half goes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pantrova/engine/money.h"

using namespace pantrova::engine;

namespace {

// As doubles, 0.29 × 100 comes out just below 29 and must still give 29, while 1.005 is stored
// slightly below its decimal value and so gives 100, not 101. An exact half goes up towards
// positive infinity: 12.5 becomes 13 and -12.5 becomes -12. This differs from divideHalfAway,
// which takes -2.5 to -3.
TEST(Conversions, RoundAwayFloatingPointError) {
  struct Case {
    double rupees;
    std::int64_t paise;
  } cases[] = {{0.29, 29}, {0.57, 57}, {149.5, 14950}, {1.005, 100}, {-2.5, -250}, {0.125, 13},
               {-0.125, -12}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rupees);
    auto r = toPaise(c.rupees);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().count(), c.paise);
  }
  EXPECT_EQ(toMilliQuantity(0.25).value().count(), 250);
  EXPECT_EQ(toBasisPoints(2.5).value().count(), 250);
  EXPECT_EQ(toRupees(Paise::of(14950)), 149.5);
}

// NaN and the infinities are refused with a message that names the kind of value and keeps the
// sign. 1e300 is finite but far past what a 64-bit count can hold, so it has to be refused before
// any cast to an integer.
TEST(Conversions, RefuseNonFiniteAndHugeValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(toPaise(nan).error().message, "Invalid amount: NaN");
  EXPECT_EQ(toPaise(-inf).error().message, "Invalid amount: -Infinity");
  EXPECT_EQ(toBasisPoints(inf).error().message, "Invalid percent: Infinity");
  EXPECT_EQ(toMilliQuantity(nan).error().message, "Invalid quantity: NaN");
  EXPECT_FALSE(toPaise(1e300).ok());
}

// The negative rows tell the rules apart: -250/100 is -2.5, which gives -3 half away from zero, -2
// as ceiling and -3 as floor. Plain C++ division truncates towards zero, so -1/100 would give 0
// where the floor must be -1.
TEST(Division, RoundingRules) {
  struct Case {
    std::int64_t n, d, halfAway, ceil, floor;
  } cases[] = {
      {250, 100, 3, 3, 2}, {-250, 100, -3, -2, -3}, {249, 100, 2, 3, 2},
      {0, 7, 0, 0, 0},     {-1, 100, 0, 0, -1},     {100, 100, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
    EXPECT_EQ(divideHalfAway(c.n, c.d).value(), c.halfAway);
    EXPECT_EQ(divideCeil(c.n, c.d), c.ceil);
    EXPECT_EQ(divideFloor(c.n, c.d), c.floor);
  }
  EXPECT_EQ(divideHalfAway(5, 0).error().message, "Divisor must be positive");
}

// Small operands take 64-bit arithmetic, large ones 128-bit: both give the rule's answer.
TEST(Division, SameOnEitherSideOfTheWideLimit) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // The numerators and divisors lie just below, on and above 2^61, with both signs for the
  // numerators, and reach up to the 64-bit limit.
  constexpr std::int64_t kEdge = std::int64_t{1} << 61;
  const std::int64_t numerators[] = {kEdge - 1,     kEdge,         kEdge + 1,       -(kEdge - 1), -kEdge,
                                     -kEdge - 1,    kMax / 2,      -(kMax / 2),     kMax - 1,     -kMax,
                                     2 * kEdge - 1, 2 * kEdge + 1, -(2 * kEdge + 1)};
  const std::int64_t divisors[] = {2, 3, 100, kEdge - 1, kEdge, kEdge + 1, kMax};
  for (const auto n : numerators) {
    for (const auto d : divisors) {
      SCOPED_TRACE(std::to_string(n) + "/" + std::to_string(d));
      // The expected answers are worked out in Wide, because 2 * n + d would overflow 64 bits for
      // numerators this large.
      const Wide wn = n, wd = d;
      // Adding half the divisor before truncating rounds a half up, and doubling both sides keeps
      // that half whole for odd divisors: 5/2 is (10 + 2) / 4 = 3. A negative numerator is rounded
      // by its magnitude and then negated, so -5/2 gives -3.
      const Wide halfAway = wn >= 0 ? (2 * wn + wd) / (2 * wd) : -((-2 * wn + wd) / (2 * wd));
      const auto got = divideHalfAway(n, d);
      if (halfAway > kMax) {
        EXPECT_FALSE(got.ok());
      } else {
        EXPECT_EQ(got.value(), static_cast<std::int64_t>(halfAway));
      }
      // Truncating a magnitude and negating it moves a negative quotient up, which is already the
      // ceiling. Only the non-negative side needs wd - 1 added first; for the floor below it is
      // the other way round.
      EXPECT_EQ(divideCeil(n, d), static_cast<std::int64_t>(wn >= 0 ? (wn + wd - 1) / wd : -((-wn) / wd)));
      EXPECT_EQ(divideFloor(n, d), static_cast<std::int64_t>(wn >= 0 ? wn / wd : -((-wn + wd - 1) / wd)));
    }
  }
  // A product past 64 bits: 2^62 × 3 / 4 = 3 × 2^60.
  EXPECT_EQ(percentOf(Paise::of(std::int64_t{1} << 62), BasisPoints::of(7'500)).count(), 3 * (std::int64_t{1} << 60));
  EXPECT_EQ(divideHalfAway(5, -2).error().message, "Divisor must be positive");
}

// Each share is rounded down, then the paise left over go to the largest remainders, the earlier
// entry first on a tie. For 7 over 2, 3, 5 the exact shares are 1.4, 2.1 and 3.5; rounded down
// they make 6, and the last paisa goes to the third. Weights that are all zero, or a total of zero
// or less, give zeros, and no weights give an empty list.
TEST(Allocation, LargestRemainder) {
  struct Case {
    std::int64_t total;
    std::vector<std::int64_t> weights, shares;
  } cases[] = {
      {10, {1, 1, 1}, {4, 3, 3}},
      {7, {2, 3, 5}, {1, 2, 4}},
      {1, {5, 5}, {1, 0}},
      {100, {0, 0}, {0, 0}},
      {5, {0, 1, 0}, {0, 5, 0}},
      {0, {1, 2}, {0, 0}},
      {-5, {1, 2}, {0, 0}},
      {3, {}, {}},
      {3, {0, 1, 1}, {0, 2, 1}},
      // Products past 64 bits, and weights whose sum is past it.
      {1'000'000'000'000,
       {2'000'000'000, 1'000'000'000, 1'000'000'000},
       {500'000'000'000, 250'000'000'000, 250'000'000'000}},
      {7, {2'000'000'000'000'000'000, 3'000'000'000'000'000'000, 5'000'000'000'000'000'000}, {1, 2, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    std::vector<std::int64_t> got;
    for (auto s : allocateLargestRemainder(Paise::of(c.total), c.weights)) got.push_back(s.count());
    EXPECT_EQ(got, c.shares);
  }
  // A product of two large amounts must not overflow.
  const auto big = allocateLargestRemainder(Paise::of(900'000'000'000), {800'000'000'000, 100'000'000'000});
  EXPECT_EQ(big[0].count() + big[1].count(), 900'000'000'000);
}

// A discount stays between zero and the base: 150 % of 8000 would be 12000 and is cut to 8000, and
// a negative flat value gives 0 instead of raising the bill. 10 % of 9995 is 999.5, which rounds
// to 1000.
TEST(Discounts, CappedAtBase) {
  const auto percent = [](std::int64_t bp) { return DiscountValue{true, BasisPoints::of(bp), {}}; };
  const auto flat = [](std::int64_t p) { return DiscountValue{false, {}, Paise::of(p)}; };
  struct Case {
    const char* name;
    std::optional<DiscountValue> discount;
    std::int64_t base, paise;
  } cases[] = {
      {"150% capped", percent(15000), 8000, 8000}, {"flat above base", flat(50000), 8000, 8000},
      {"zero value", percent(0), 8000, 0},         {"negative value", flat(-100), 8000, 0},
      {"none", std::nullopt, 8000, 0},             {"10% half away", percent(1000), 9995, 1000},
      {"base zero", flat(100), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(discountValue(c.discount, Paise::of(c.base)).count(), c.paise);
  }
}

// A missing mode and an unknown one differ: without a mode 1049 is rounded to 1000, while
// "WHATEVER" leaves it at 1049. DOWN_1 goes towards negative infinity, so -1 becomes -100, and
// NEAREST_1 takes the half at -250 away from zero.
TEST(RoundOff, Modes) {
  struct Case {
    std::optional<std::string> mode;
    std::int64_t amount, rounded;
  } cases[] = {
      {"NEAREST_0_50", 12325, 12350}, {"NEAREST_0_50", 12324, 12300}, {"UP_1", 12301, 12400},
      {"UP_1", 12300, 12300},         {"DOWN_1", 12399, 12300},       {"NEAREST_1", 1050, 1100},
      {"NEAREST_1", -250, -300},      {std::nullopt, 1049, 1000},     {"WHATEVER", 1049, 1049},
      {"NONE", 1049, 1049},           {"DOWN_1", -1, -100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode.value_or("<missing>") + " " + std::to_string(c.amount));
    EXPECT_EQ(applyRoundOff(Paise::of(c.amount), roundOffModeFrom(c.mode)).count(), c.rounded);
  }
}

TEST(LineTax, InclusiveAndExclusive) {
  const auto group = [](TaxType t, std::int64_t c, std::int64_t s, std::int64_t v = 0) {
    return TaxGroup{"g", t, BasisPoints::of(c), BasisPoints::of(s), BasisPoints::of(v), BasisPoints::of(0)};
  };
  struct Case {
    const char* name;
    TaxGroup g;
    std::int64_t net, taxable, cgst, sgst, vat, total;
  } cases[] = {
      {"inclusive 18% on 1.00", group(TaxType::GstInclusive, 900, 900), 100, 84, 8, 8, 0, 100},
      {"inclusive 5% on 105", group(TaxType::GstInclusive, 250, 250), 10500, 10000, 250, 250, 0, 10500},
      {"inclusive 5% on 0.11", group(TaxType::GstInclusive, 250, 250), 11, 11, 0, 0, 0, 11},
      {"exclusive 5% on 0.10", group(TaxType::GstExclusive, 250, 250), 10, 10, 0, 0, 0, 10},
      {"exclusive 5% on 0.20", group(TaxType::GstExclusive, 250, 250), 20, 20, 1, 1, 0, 22},
      {"liquor vat on top", group(TaxType::StateLiquorVat, 0, 0, 2000), 16200, 16200, 0, 0, 3240, 19440},
      {"negative net", group(TaxType::GstExclusive, 250, 250), -500, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LineTax t = splitLineTax(Paise::of(c.net), c.g);
    EXPECT_EQ(t.taxable.count(), c.taxable);
    EXPECT_EQ(t.cgst.count(), c.cgst);
    EXPECT_EQ(t.sgst.count(), c.sgst);
    EXPECT_EQ(t.vat.count(), c.vat);
    EXPECT_EQ(t.total.count(), c.total);
  }
}

// Paise are printed with two digits or left out altogether, and the minus sign stands before the
// currency sign.
TEST(ShortRupees, PaiseOnlyWhenPresent) {
  EXPECT_EQ(shortRupees(Paise::of(5000)), "\u20B950");
  EXPECT_EQ(shortRupees(Paise::of(5050)), "\u20B950.50");
  EXPECT_EQ(shortRupees(Paise::of(24005)), "\u20B9240.05");
  EXPECT_EQ(shortRupees(Paise::of(-150)), "-\u20B91.50");
}

}  // namespace
