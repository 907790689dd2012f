/*
 * Feeds small hand-built orders to evaluateOffers and compares the savings, in exact paise, with
 * amounts worked out by hand. OffersCase gathers the lines and offers, its evaluate() runs the
 * engine on them, and onLine, hintTexts and appliedIds pick out of the result the part a test
 * compares. Each order starts from the same outlet, channel and moment and is local to its test or
 * case, so no state passes between them. The tests go from offers on single pieces through offers
 * on lines and on the whole bill to the choice between competing sets of offers.
 */
#include "pantrova/engine/offers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/money_testing.h"
#include "fixtures/weekdays.h"

using namespace pantrova::engine;
using testing_money::pct;
using testing_money::rs;

namespace {

using namespace testing_weekdays;

// A dine-in order at outlet "out-1" on a Wednesday at 13:00, and the offers to try on it.
struct OffersCase {
  // Tests may change this between two evaluate() calls; the next call works on the changed input.
  OffersInput input;
  OffersCase() {
    // The instant and the clock below are set independently: 07:30 UTC is 13:00 at UTC+5:30, so a
    // test that moves one has to move the other. The clock holds the weekday and the minutes since
    // midnight, here 780.
    input.context.nowMs = *parseIsoInstant("2024-12-25T07:30:00Z");
    input.context.clock = {kWednesday, 13 * 60};
    input.context.outletId = "out-1";
    input.context.channel = "DINE_IN";
    input.context.orderType = "DINE_IN";
  }
  // The returned reference points into input.lines, so finish with it before adding another line,
  // which may move the vector. Without an itemId the line id doubles as the dish id, which lets
  // rules name a dish by its line.
  OfferLine& line(const std::string& id, double unit, double quantity = 1, std::string itemId = "",
                  std::string categoryId = "food") {
    OfferLine l;
    l.id = id;
    l.itemId = itemId.empty() ? id : itemId;
    l.categoryId = std::move(categoryId);
    // Quantities are held in thousandths: 1.5 becomes 1500. The cast drops any remainder, which
    // the quantities used here, such as 1, 1.5 and 5, do not have.
    l.quantity = MilliQty::of(static_cast<std::int64_t>(quantity * 1000));
    l.unitPrice = rs(unit);
    return input.lines.emplace_back(std::move(l));
  }
  // As with line(), the reference is good only until the next offer() call. The rule stays at its
  // defaults until the test fills it in.
  Offer& offer(const std::string& id, OfferKind kind, std::string name = "") {
    Offer o;
    o.id = id;
    o.kind = kind;
    o.name = name.empty() ? "Offer " + id : std::move(name);
    return input.offers.emplace_back(std::move(o));
  }
  // A failed evaluation is recorded as a test failure and gives an empty result, so the caller's
  // later checks still run without touching a missing value.
  OffersResult evaluate() const {
    auto result = evaluateOffers(input);
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    return result.ok() ? result.value() : OffersResult{};
  }
};

// Zero stands both for an offer that did not touch the line and for a line id that is not in the
// result.
Paise onLine(const OffersResult& result, const std::string& lineId, const std::string& offerId) {
  for (const auto& l : result.lines) {
    if (l.id != lineId) continue;
    for (const auto& o : l.offers) {
      if (o.offerId == offerId) return o.amount;
    }
  }
  return Paise{};
}

// Keeps the engine's order, so comparing the whole vector checks the number and order of the hints
// as well as their texts.
std::vector<std::string> hintTexts(const OffersResult& result) {
  std::vector<std::string> texts;
  for (const auto& h : result.hints) texts.push_back(h.text);
  return texts;
}

std::vector<std::string> appliedIds(const OffersResult& result) {
  std::vector<std::string> ids;
  for (const auto& a : result.applied) ids.push_back(a.offerId);
  return ids;
}

// The expected amounts fit groups formed from the dearest piece down: 500, 400, 300 and 200 pair
// up as 500 with 400 and 300 with 200, which frees 400 and 200. An incomplete group earns nothing.
TEST(PieceOffers, BuyGetReducesTheCheapestOfEachGroup) {
  struct Case {
    const char* name;
    std::vector<double> units;
    std::int64_t qty, getQty;
    // Left empty, the rule keeps its default and the piece is free. With 50 the second piece loses
    // 200 of its 400; 150 takes off no more than the full 400.
    std::optional<double> percent;
    std::optional<std::int64_t> maxTimes;
    std::vector<double> expected;  // per line
  } cases[] = {
      {"buy 1 get 1", {500, 400, 300, 200}, 1, 1, {}, {}, {0, 400, 0, 200}},
      {"buy 2 get 1", {500, 400, 300}, 2, 1, {}, {}, {0, 0, 300}},
      {"at most once", {500, 400, 300, 200}, 1, 1, {}, 1, {0, 400, 0, 0}},
      {"half off the second", {500, 400}, 1, 1, 50, {}, {0, 200}},
      {"percent capped at 100", {500, 400}, 1, 1, 150, {}, {0, 400}},
      {"a lone piece gets nothing", {500}, 1, 1, {}, {}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffersCase order;
    for (std::size_t i = 0; i < c.units.size(); ++i) order.line("p" + std::to_string(i), c.units[i]);
    Offer& o = order.offer("bogo", OfferKind::BuyGet);
    // An empty maxTimesPerBill means no limit, so the two groups of the first case both earn their
    // free piece.
    o.rule.qty = c.qty, o.rule.getQty = c.getQty, o.rule.maxTimesPerBill = c.maxTimes;
    if (c.percent) o.rule.percent = pct(*c.percent);
    const auto result = order.evaluate();
    Paise total;
    for (std::size_t i = 0; i < c.units.size(); ++i) {
      EXPECT_EQ(onLine(result, "p" + std::to_string(i), "bogo"), rs(c.expected[i])) << "line " << i;
      total += rs(c.expected[i]);
    }
    // Summing the expected amounts also catches a saving that was counted in the total but put on
    // no line.
    EXPECT_EQ(result.offersTotal, total);
  }
}

TEST(PieceOffers, PiecesOfOneLineCountOneByOneButWeighedLinesNever) {
  OffersCase order;
  order.line("naan", 60, 5);
  order.line("paneer", 200, 1.5);
  // The untouched rule acts as buy 1 get 1. Five naan make two full pairs and the fifth has no
  // partner. The 1.5 of paneer takes no place in a pair, though at 200 it would otherwise come
  // first.
  order.offer("bogo", OfferKind::BuyGet);
  const auto result = order.evaluate();
  EXPECT_EQ(onLine(result, "naan", "bogo"), rs(120));  // two of five naan free
  EXPECT_EQ(onLine(result, "paneer", "bogo"), Paise{});
}

TEST(PieceOffers, BuyGetWithSeparateGetDishes) {
  struct Case {
    const char* name;
    // An empty list sets no condition, so every dish counts as bought.
    std::vector<std::string> onCategories;
    Paise expected;
    const char* freeLine;
  } cases[] = {
      // 2 mains buy one dessert: only one dessert can be earned, the cheaper one.
      {"mains buy desserts", {"mains"}, rs(90), "kulfi"},
      // Every dish counts as bought: the desserts taken as free cannot also be bought.
      {"anything buys desserts", {}, rs(90), "kulfi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffersCase order;
    order.line("biryani", 300, 1, "", "mains");
    order.line("korma", 250, 1, "", "mains");
    order.line("brownie", 120, 1, "", "desserts");
    order.line("kulfi", 90, 1, "", "desserts");
    Offer& o = order.offer("meal", OfferKind::BuyGet);
    // In the second case kulfi is taken as the free piece and three pieces stay bought, enough for
    // one group of two. Counting all four as bought would earn two desserts, 120 + 90 = 210.
    o.rule.qty = 2, o.rule.on.categoryIds = c.onCategories, o.rule.get = OfferTarget{{"desserts"}, {}, {}};
    const auto result = order.evaluate();
    EXPECT_EQ(result.offersTotal, c.expected);
    EXPECT_EQ(onLine(result, c.freeLine, "meal"), c.expected);
  }
}

TEST(PieceOffers, BundleStopsAtTheFirstBundleThatSavesNothing) {
  OffersCase order;
  for (double unit : {150, 120, 90, 80}) order.line("d" + std::to_string(static_cast<int>(unit)), unit);
  Offer& o = order.offer("pair", OfferKind::BundlePrice);
  // The first pair costs 150 + 120 = 270, so the bundle saves 70. That is shared by price: 70 ×
  // 150 / 270 = 38.89 and 70 × 120 / 270 = 31.11, which add up to exactly 70.
  o.rule.qty = 2, o.rule.price = rs(200);
  const auto result = order.evaluate();
  EXPECT_EQ(onLine(result, "d150", "pair"), rs(38.89));
  EXPECT_EQ(onLine(result, "d120", "pair"), rs(31.11));
  EXPECT_EQ(result.offersTotal, rs(70));  // 90 + 80 = 170 would cost less than the bundle
}

TEST(PieceOffers, GiftFreesTheCheapestGiftPiecesOrHintsAtTheGift) {
  OffersCase order;
  order.line("thali", 400);
  order.line("kulfi", 90, 3);
  // This reference stays valid because no further offer is added, so each rule change below
  // reaches the next evaluate(). The name matters here since the hint text starts with it.
  Offer& o = order.offer("gift", OfferKind::Gift, "Free kulfi");
  o.rule.giftItemId = "kulfi";
  EXPECT_EQ(onLine(order.evaluate(), "kulfi", "gift"), rs(90));  // once by default
  o.rule.maxTimesPerBill = 2;
  EXPECT_EQ(onLine(order.evaluate(), "kulfi", "gift"), rs(180));
  // No lassi is on the order, so nothing can be freed and the customer is told what to add
  // instead.
  o.rule.giftItemId = "lassi";
  const auto result = order.evaluate();
  EXPECT_TRUE(result.applied.empty());
  EXPECT_EQ(hintTexts(result), std::vector<std::string>{"Free kulfi: add it to the order, it is free"});
}

// A group is two bought and one free, so the hint appears when exactly one piece is lacking: 2
// pieces, or 5 as a full group plus 2. With a limit of one, the first group of those 5 has used it
// up and a sixth piece would earn nothing.
TEST(PieceOffers, OneMoreFreePieceHint) {
  struct Case {
    const char* name;
    int pieces;
    // Empty and 100 both mean a free piece. At 50 the hint stays away, because its text promises a
    // free one.
    std::optional<double> percent;
    std::optional<std::int64_t> maxTimes;
    std::vector<std::string> hints;
  } cases[] = {
      {"two of three", 2, {}, {}, {"Add 1 more, it is free: Pizza feast"}},
      {"a full group", 3, {}, {}, {}},
      {"two of the second group", 5, {}, {}, {"Add 1 more, it is free: Pizza feast"}},
      {"limit already reached", 5, {}, 1, {}},
      {"only reduced, not free", 2, 50, {}, {}},
      {"explicit 100 percent", 2, 100, {}, {"Add 1 more, it is free: Pizza feast"}},
      {"one piece is not enough", 1, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffersCase order;
    order.line("pizza", 400, c.pieces);
    Offer& o = order.offer("b2g1", OfferKind::BuyGet, "Pizza feast");
    o.rule.qty = 2, o.rule.maxTimesPerBill = c.maxTimes;
    if (c.percent) o.rule.percent = pct(*c.percent);
    EXPECT_EQ(hintTexts(order.evaluate()), c.hints);
  }
}

// The reduction is worked out per unit and stays between zero and the unit price. A flat 500 on a
// dish of 100 takes 100 from each of two, and a fixed price of 120 does not raise the price.
TEST(ItemOffers, ReductionKinds) {
  struct Case {
    const char* name;
    std::function<void(OfferRule&)> rule;
    double quantity;
    Paise expected;
  } cases[] = {
      {"percent of the line", [](OfferRule& r) { r.percent = pct(10); }, 2, rs(20)},
      {"percent with add-ons", [](OfferRule& r) { r.percent = pct(10), r.addOnsIncluded = true; }, 2, rs(30)},
      {"flat per unit", [](OfferRule& r) { r.flat = rs(15); }, 2, rs(30)},
      {"flat above the unit", [](OfferRule& r) { r.flat = rs(500); }, 2, rs(200)},
      {"fixed price", [](OfferRule& r) { r.price = rs(80); }, 2, rs(40)},
      {"fixed price above the unit", [](OfferRule& r) { r.price = rs(120); }, 2, Paise{}},
      {"weighed line", [](OfferRule& r) { r.percent = pct(10); }, 1.5, rs(15)},
      {"other dishes only", [](OfferRule& r) { r.percent = pct(10), r.on.itemIds = {"lassi"}; }, 2, Paise{}},
      {"dish excluded", [](OfferRule& r) { r.percent = pct(10), r.on.excludeItemIds = {"dal"}; }, 2, Paise{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffersCase order;
    // The add-ons are an amount per unit: with them two dal cost 2 × (100 + 50) = 300, and 10 % is
    // 30. Left out, the base is 200.
    order.line("dal", 100, c.quantity).modifiersTotal = rs(50);
    c.rule(order.offer("off", OfferKind::ItemOff).rule);
    EXPECT_EQ(onLine(order.evaluate(), "dal", "off"), c.expected);
  }
}

TEST(ItemOffers, EachLineTakesTheLargestOneOnly) {
  OffersCase order;
  order.line("dal", 100);
  order.line("roti", 50);
  order.offer("twenty", OfferKind::ItemOff).rule.flat = rs(20);
  Offer& thirty = order.offer("thirty", OfferKind::ItemOff);
  // Dal qualifies for both offers and takes 30 rather than 20 + 30. Roti is outside this offer's
  // dishes and falls back to the other one.
  thirty.rule.flat = rs(30), thirty.rule.on.itemIds = {"dal"};
  const auto result = order.evaluate();
  EXPECT_EQ(onLine(result, "dal", "thirty"), rs(30));
  EXPECT_EQ(onLine(result, "dal", "twenty"), Paise{});
  EXPECT_EQ(onLine(result, "roti", "twenty"), rs(20));
  EXPECT_EQ(result.offersTotal, rs(50));
}

TEST(ItemOffers, ATieGoesToTheHigherPriorityThenTheSmallerId) {
  struct Case {
    double priorityOfB;
    const char* winner;
  } cases[] = {{0, "a"}, {1, "b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.winner);
    OffersCase order;
    order.line("dal", 100);
    // Adding b first shows that a wins the even case by its id and not by its position. The rule
    // and priority are set before the next offer() call can move the vector.
    Offer& b = order.offer("b", OfferKind::ItemOff);
    b.rule.flat = rs(20), b.priority = c.priorityOfB;
    order.offer("a", OfferKind::ItemOff).rule.flat = rs(20);
    EXPECT_EQ(appliedIds(order.evaluate()), std::vector<std::string>{c.winner});
  }
}

// Two dosa cost 200. In the first case the free piece saves 100 against 60 from 30 % off; in the
// second 50 % off saves 100 against 40. The other offer does not get the remainder of the line,
// since just one id is applied.
TEST(Plans, TheOrderThatSavesMoreWins) {
  struct Case {
    const char* name;
    double itemPercent, pieceFree;  // percent of the item offer, percent freed by buy 1 get 1
    std::vector<std::string> applied;
    Paise total;
  } cases[] = {
      {"pieces first saves more", 30, 100, {"bogo"}, rs(100)},
      {"items first saves more", 50, 40, {"half"}, rs(100)},
      {"a tie keeps pieces first", 50, 100, {"bogo"}, rs(100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OffersCase order;
    order.line("dosa", 100, 2);
    order.offer("half", OfferKind::ItemOff).rule.percent = pct(c.itemPercent);
    order.offer("bogo", OfferKind::BuyGet).rule.percent = pct(c.pieceFree);
    const auto result = order.evaluate();
    EXPECT_EQ(appliedIds(result), c.applied);
    EXPECT_EQ(result.offersTotal, c.total);
  }
}

TEST(BillOffers, WorkOnWhatIsLeftAndOnlyTheLargestApplies) {
  OffersCase order;
  // Unlike the piece offers, item and bill offers also work on a weighed quantity: 1.5 at 200 is
  // 300.
  order.line("dal", 200, 1.5);
  order.line("roti", 100);
  order.offer("item", OfferKind::ItemOff).rule.percent = pct(10);
  order.offer("bill5", OfferKind::BillOff).rule.percent = pct(5);
  order.offer("bill10", OfferKind::BillOff).rule.percent = pct(10);
  const auto result = order.evaluate();
  // Rests after 10 % off each line: 270 and 90; 10 % of 360 is 36, shared by the rests.
  EXPECT_EQ(onLine(result, "dal", "bill10"), rs(27));
  EXPECT_EQ(onLine(result, "roti", "bill10"), rs(9));
  EXPECT_EQ(appliedIds(result), (std::vector<std::string>{"item", "bill10"}));
  // 30 and 10 from the item offer plus 36 from the bill offer. Taking 10 % of the untouched 400
  // would give 80 in total, and adding the smaller bill offer would give more than 76 as well.
  EXPECT_EQ(result.offersTotal, rs(76));
}

// The two ordinary offers save 60 + 39.99 together. One paisa more is enough for the lone offer to
// replace both; at an equal 99.99 the combination stays.
TEST(Stacking, AnAloneOfferReplacesOnlyWhenItSavesStrictlyMore) {
  struct Case {
    double alone;
    std::vector<std::string> applied;
    Paise total;
  } cases[] = {{100, {"solo"}, rs(100)}, {99.99, {"item", "bill"}, rs(99.99)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alone);
    OffersCase order;
    order.line("thali", 1000);
    order.offer("item", OfferKind::ItemOff).rule.flat = rs(60);
    order.offer("bill", OfferKind::BillOff).rule.flat = rs(39.99);  // together 99.99
    Offer& solo = order.offer("solo", OfferKind::BillOff);
    // As an ordinary bill offer it would compete with the other bill offer and come on top of the
    // 60; alone makes it stand against the whole combination.
    solo.alone = true, solo.rule.flat = rs(c.alone);
    const auto result = order.evaluate();
    EXPECT_EQ(appliedIds(result), c.applied);
    EXPECT_EQ(result.offersTotal, c.total);
  }
}

}  // namespace
