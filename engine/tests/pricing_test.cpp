/*
 * Checks how a dish's price is worked out, from schedule windows up to the amount of a cart line,
 * mostly by running tables of named cases against expected values. Small builders make schedules,
 * price entries and variants, and the fixture joins them with a fixed clock into the context that
 * item, tile and line pricing read. That context refers to the fixture's own data, so tests add
 * schedules before building it and use it before building another. Failures come back as values,
 * which is why success is asserted before a price is read.
 */
#include "pantrova/engine/pricing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/money.h"
#include "fixtures/weekdays.h"

using namespace pantrova::engine;

namespace {

using namespace testing_weekdays;

// Clock times are minutes since midnight: 13:00 is 780, and the last minute of a day is 1439.
int at(int hour, int minute) { return hour * 60 + minute; }

// Times stay as text here and are parsed by the pricing calls, so a malformed time can be put into
// a schedule on purpose. The active flag keeps its default, which the cases rely on being true.
Schedule window(std::string id, std::string start, std::string end, std::vector<std::int64_t> days,
                double discountPct = 0) {
  Schedule s;
  s.id = std::move(id);
  s.startTime = std::move(start);
  s.endTime = std::move(end);
  s.daysOfWeek = std::move(days);
  // Percent becomes whole basis points, so 10 gives 1000. The cast cuts off fractions of a basis
  // point, and values below 0 or above 100 pass through for the engine to deal with.
  s.discountPct = BasisPoints::of(static_cast<std::int64_t>(discountPct * 100));
  return s;
}

// The item id must equal the fixture dish's id, because prices are grouped by item before lookup.
// Zone, variant and schedule stay unset, which makes this the least specific kind of entry.
ChannelPrice entry(double rupees, std::string channel = kDineIn) {
  ChannelPrice p;
  p.menuItemId = "paneer";
  p.channel = std::move(channel);
  p.price = roundToPaise(rupees);
  return p;
}
// The comma expression assigns first and then yields the altered copy, so these helpers can be
// nested around entry() without touching an entry used elsewhere.
ChannelPrice withZone(ChannelPrice p, std::string zone) { return p.zoneId = std::move(zone), p; }
ChannelPrice withVariant(ChannelPrice p, std::string variant) { return p.variantId = std::move(variant), p; }
ChannelPrice withSchedule(ChannelPrice p, std::string schedule) {
  return p.scheduleId = std::move(schedule), p;
}

// Without an override the price stays unset rather than zero, and the variant then costs the
// dish's base price.
Variant variant(std::string id, std::optional<double> overrideRupees, bool active = true) {
  Variant v;
  v.id = std::move(id);
  if (overrideRupees) v.priceOverride = roundToPaise(*overrideRupees);
  v.isActive = active;
  return v;
}

// A dish of ₹99.95 and the outlet data a context points into. Brunch (11:00–14:00),
// lunch (12:00–15:00) and happy hour (17:00–19:00) run on weekdays; the default
// clock is Monday 13:00, inside brunch and lunch.
struct PricingFixture : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so a test may change the dish or the
  // schedules without affecting the next one.
  MenuItem paneer = [] {
    MenuItem item;
    item.id = "paneer";
    item.categoryId = "mains";
    item.basePrice = Paise::of(9995);
    return item;
  }();
  std::vector<Schedule> schedules = {window("brunch", "11:00", "14:00", {1, 2, 3, 4, 5}),
                                     window("lunch", "12:00", "15:00", {1, 2, 3, 4, 5}),
                                     window("happy", "17:00", "19:00", {1, 2, 3, 4, 5})};
  // Kept as a member because the context holds a pointer to it; a local map would be gone by the
  // time the context is used.
  PricesByItem prices;

  // Each call replaces the grouped prices, so a context made earlier would then see the new list.
  // Pass it straight to the pricing call or finish with it before calling this again.
  PricingContext context(std::vector<ChannelPrice> list = {}, std::optional<std::string> zone = std::nullopt,
                         OutletClock clock = {kMonday, at(13, 0)}, std::string channel = kDineIn) {
    prices = groupPricesByItem(list);
    return PricingContext{std::move(channel), std::move(zone), clock, &prices, schedules};
  }
};

// A window includes its start minute and excludes its end minute. One that ends earlier than it
// starts runs into the next day but belongs to the day it started: Friday 22:00 to 02:00 covers
// Saturday 01:30, not Friday 01:30. Equal start and end mean the whole listed day, with no spill
// into the next.
TEST(ScheduleWindow, ActiveOnListedDaysAndPastMidnight) {
  const Schedule lateFriday = window("late", "22:00", "02:00", {kFriday});
  const Schedule wholeWednesday = window("all-day", "00:00", "00:00", {kWednesday});
  // Covers the wrap from the last day of the week to the first, and an hour written with one
  // digit.
  const Schedule lateSunday = window("sunday", "23:00", "1:00", {kSunday});
  const Schedule lunch = window("lunch", "12:00", "15:00", {kMonday});
  // Copied from a schedule that covers the tested minute, so the flag alone explains the inactive
  // answer.
  Schedule switchedOff = wholeWednesday;
  switchedOff.isActive = false;
  // Rows refer to the schedules above instead of copying them, so those must stay in scope while
  // the table is used. The bare days 4 and 2 are Thursday and Tuesday, next to the Wednesday and
  // Monday under test.
  struct Case {
    const char* name;
    const Schedule& schedule;
    OutletClock clock;
    bool active;
  } cases[] = {
      {"friday late evening", lateFriday, {kFriday, at(23, 30)}, true},
      {"after midnight belongs to friday", lateFriday, {kSaturday, at(1, 30)}, true},
      {"friday early morning is thursday's", lateFriday, {kFriday, at(1, 30)}, false},
      {"end minute is outside", lateFriday, {kSaturday, at(2, 0)}, false},
      {"start minute is inside", lateFriday, {kFriday, at(22, 0)}, true},
      {"before the start", lateFriday, {kFriday, at(21, 59)}, false},
      {"whole day from midnight", wholeWednesday, {kWednesday, 0}, true},
      {"whole day to the last minute", wholeWednesday, {kWednesday, 1439}, true},
      {"whole day not spilling over", wholeWednesday, {4, 0}, false},
      {"sunday's window runs into monday", lateSunday, {kMonday, at(0, 30)}, true},
      {"day window, inside", lunch, {kMonday, at(14, 59)}, true},
      {"day window, end excluded", lunch, {kMonday, at(15, 0)}, false},
      {"day window, other day", lunch, {2, at(13, 0)}, false},
      {"switched off", switchedOff, {kWednesday, at(12, 0)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto active = isScheduleActive(c.schedule, c.clock);
    // A failed assertion leaves the whole test, so value() is not reached on an error; a wrong
    // answer below still lets the remaining rows run.
    ASSERT_TRUE(active.ok()) << active.error().message;
    EXPECT_EQ(active.value(), c.active);
  }
}

TEST_F(PricingFixture, MalformedScheduleTimeFailsTheWholeCall) {
  // Start time is the malformed part here. The price list holds one plain entry with no schedule,
  // so the failure cannot come from looking up a scheduled price.
  schedules.push_back(window("broken", "9h30", "11:00", {kMonday}));
  const auto ctx = context({entry(80)});
  CartLine line;
  line.menuItemId = paneer.id;

  const auto active = isScheduleActive(schedules.back(), {kMonday, 0});
  ASSERT_FALSE(active.ok());
  EXPECT_EQ(active.error().kind, ErrorKind::Range);
  EXPECT_EQ(active.error().message, "Invalid time: 9h30");
  // The broken schedule is not the one behind the price, yet every call fails.
  EXPECT_EQ(priceItem(paneer, nullptr, ctx).error().message, "Invalid time: 9h30");
  EXPECT_EQ(tilePrice(paneer, ctx).error().message, "Invalid time: 9h30");
  EXPECT_EQ(linePrice(line, &paneer, {}, ctx).error().message, "Invalid time: 9h30");

  // Now the start parses and the end lacks its minutes; the message quotes whichever text failed.
  // The context built earlier sees this replacement, which shows that it refers to the schedules
  // rather than holding a copy.
  schedules.back() = window("broken", "09:30", "11", {kMonday});
  EXPECT_EQ(priceItem(paneer, nullptr, ctx).error().message, "Invalid time: 11");
  // A switched-off schedule is never looked at.
  schedules.back().isActive = false;
  EXPECT_TRUE(priceItem(paneer, nullptr, ctx).ok());
}

// Entries that don't fit the channel, zone, variant or active schedule drop out first. Of the
// rest, a schedule outranks a zone and a zone outranks a plain entry, whatever they cost; price
// decides between equals, then list position. In the tie at 75, the happy entry is outside its
// hours at 13:00, so lunch wins as the next in the list, although brunch comes first among the
// schedules.
TEST_F(PricingFixture, ChannelPriceBySpecificityThenPriceThenOrder) {
  // The override gives this variant its own base of 60. That separates falling back to the
  // variant's base from wrongly using the dish's 99.95 or the plain channel price of 90.
  const Variant half = variant("half", 60.0);
  struct Case {
    const char* name;
    std::vector<ChannelPrice> prices;
    // Null stands for a line without a variant, which matches just those entries that have no
    // variant id.
    const Variant* variant;
    std::optional<std::string> zone;
    double unitPrice;
    PriceSource source;
    std::optional<std::string> scheduleId;
  } cases[] = {
      // clang-format off
      {"no channel price", {}, nullptr, {}, 99.95, PriceSource::Base, {}},
      {"other channel only", {entry(50, kTakeaway)}, nullptr, {}, 99.95, PriceSource::Base, {}},
      {"plain channel price", {entry(90)}, nullptr, {}, 90, PriceSource::Channel, {}},
      {"schedule beats zone even when dearer",
       {withZone(entry(80), "terrace"), withSchedule(entry(95), "lunch")}, nullptr, "terrace",
       95, PriceSource::SchedulePrice, "lunch"},
      {"zone beats plain", {entry(70), withZone(entry(85), "terrace")}, nullptr, "terrace",
       85, PriceSource::Channel, {}},
      {"cheaper wins on equal specificity", {entry(90), entry(85), entry(88)}, nullptr, {},
       85, PriceSource::Channel, {}},
      {"first wins on equal price",
       {withSchedule(entry(75), "happy"), withSchedule(entry(75), "lunch"),
        withSchedule(entry(75), "brunch")}, nullptr, {}, 75, PriceSource::SchedulePrice, "lunch"},
      {"other zone ignored", {entry(90), withZone(entry(60), "bar")}, nullptr, "terrace",
       90, PriceSource::Channel, {}},
      {"zone price needs a zone", {withZone(entry(60), "bar")}, nullptr, {}, 99.95, PriceSource::Base, {}},
      {"inactive or unknown schedule ignored",
       {entry(90), withSchedule(entry(50), "happy"), withSchedule(entry(40), "nowhere")}, nullptr, {},
       90, PriceSource::Channel, {}},
      {"variant price for its variant", {entry(90), withVariant(entry(55), "half")}, &half, {},
       55, PriceSource::Channel, {}},
      {"unvaried price never serves a variant", {entry(90)}, &half, {}, 60, PriceSource::Base, {}},
      {"variant price never serves an unvaried line", {withVariant(entry(55), "half")}, nullptr, {},
       99.95, PriceSource::Base, {}},
      {"other variant's price ignored", {withVariant(entry(55), "full")}, &half, {},
       60, PriceSource::Base, {}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto price = priceItem(paneer, c.variant, context(c.prices, c.zone));
    ASSERT_TRUE(price.ok()) << price.error().message;
    EXPECT_EQ(price.value().unitPrice, roundToPaise(c.unitPrice));
    // The fixture's schedules carry no discount, so the price before discount equals the price
    // charged, even where a schedule set it.
    EXPECT_EQ(price.value().originalPrice, roundToPaise(c.unitPrice));
    // Comparing names instead of enum values makes a mismatch readable in the test output.
    EXPECT_STREQ(priceSourceName(price.value().source), priceSourceName(c.source));
    EXPECT_EQ(price.value().scheduleId, c.scheduleId);
  }
}

// A discount applies to the channel price or, without one, to the base price, but not on top of a
// scheduled price. Rounding is done on the reduced price: 90% of 9995 paise is 8995.5, which gives
// 8996, whereas rounding the 999.5 taken off would give 8995. The highest discount in force and in
// scope wins, and the earlier schedule wins a tie.
TEST_F(PricingFixture, ScheduleDiscountOnChannelOrBasePrice) {
  // Scope lists are categories, items and channels, in that order. Empty lists do not restrict.
  // Matching either the category or the item is enough, but a channel list must match as well:
  // naming "dal" and dine-in leaves this dish out even on a dine-in order.
  const auto scoped = [](Schedule s, ScheduleScope scope) { return s.appliesTo = std::move(scope), s; };
  const Schedule tenOff = window("ten", "12:00", "15:00", {kMonday}, 10);
  struct Case {
    const char* name;
    std::vector<Schedule> discounts;
    std::vector<ChannelPrice> prices;
    double unitPrice, originalPrice;
    PriceSource source;
    std::optional<std::string> scheduleId;
  } cases[] = {
      // clang-format off
      {"ten percent of 99.95 rounds half away", {tenOff}, {},
       89.96, 99.95, PriceSource::ScheduleDiscount, "ten"},
      {"discount on a channel price", {tenOff}, {entry(80)}, 72, 80, PriceSource::ScheduleDiscount, "ten"},
      {"no discount on a scheduled price", {tenOff}, {entry(80), withSchedule(entry(85), "lunch")},
       85, 85, PriceSource::SchedulePrice, "lunch"},
      {"highest discount wins", {tenOff, window("twenty", "00:00", "00:00", {kMonday}, 20)}, {entry(100)},
       80, 100, PriceSource::ScheduleDiscount, "twenty"},
      {"first wins on equal discount", {tenOff, window("ten-too", "00:00", "00:00", {kMonday}, 10)},
       {entry(100)},
       90, 100, PriceSource::ScheduleDiscount, "ten"},
      {"schedule outside its window", {window("evening", "18:00", "20:00", {kMonday}, 50)}, {entry(100)},
       100, 100, PriceSource::Channel, {}},
      {"above a hundred percent is capped", {window("free", "00:00", "00:00", {kMonday}, 150)}, {},
       0, 99.95, PriceSource::ScheduleDiscount, "free"},
      {"negative discount is none", {window("odd", "00:00", "00:00", {kMonday}, -10)}, {},
       99.95, 99.95, PriceSource::Base, {}},
      {"scope: the channel", {scoped(tenOff, {{}, {}, {kDineIn}})}, {entry(100)},
       90, 100, PriceSource::ScheduleDiscount, "ten"},
      {"scope: another channel", {scoped(tenOff, {{}, {}, {kTakeaway}})}, {entry(100)},
       100, 100, PriceSource::Channel, {}},
      {"scope: the category", {scoped(tenOff, {{"drinks", "mains"}, {}, {}})}, {entry(100)},
       90, 100, PriceSource::ScheduleDiscount, "ten"},
      {"scope: the item though not its category", {scoped(tenOff, {{"drinks"}, {"paneer"}, {}})},
       {entry(100)},
       90, 100, PriceSource::ScheduleDiscount, "ten"},
      {"scope: other items only", {scoped(tenOff, {{}, {"dal"}, {kDineIn}})}, {entry(100)},
       100, 100, PriceSource::Channel, {}},
      {"scope out, next best in",
       {scoped(window("thirty", "12:00", "15:00", {kMonday}, 30), {{"drinks"}, {}, {}}), tenOff},
       {entry(100)},
       90, 100, PriceSource::ScheduleDiscount, "ten"},
      // clang-format on
  };
  // Saved so that each row starts from the three fixture schedules; otherwise discounts from
  // earlier rows would pile up and win later ones.
  const auto fixed = schedules;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    schedules = fixed;
    // Must come before context() is called, since adding to the vector can move its elements.
    schedules.insert(schedules.end(), c.discounts.begin(), c.discounts.end());
    const auto price = priceItem(paneer, nullptr, context(c.prices));
    ASSERT_TRUE(price.ok()) << price.error().message;
    EXPECT_EQ(price.value().unitPrice, roundToPaise(c.unitPrice));
    EXPECT_EQ(price.value().originalPrice, roundToPaise(c.originalPrice));
    EXPECT_STREQ(priceSourceName(price.value().source), priceSourceName(c.source));
    EXPECT_EQ(price.value().scheduleId, c.scheduleId);
  }
}

// Active variants are priced one by one and the lowest result is shown, so a channel price counts:
// "full" has an override of 200 but sells at 110 and beats "half" at 120. The from flag needs at
// least two active variants. With none active, the dish itself is priced.
TEST_F(PricingFixture, TileShowsCheapestActiveVariant) {
  struct Case {
    const char* name;
    std::vector<Variant> variants;
    std::vector<ChannelPrice> prices;
    double price;
    bool from;
  } cases[] = {
      // clang-format off
      {"no variants", {}, {entry(90)}, 90, false},
      {"two active variants", {variant("full", 200), variant("half", 120)}, {}, 120, true},
      {"cheapest by its channel price", {variant("half", 120), variant("full", 200)},
       {withVariant(entry(110), "full")}, 110, true},
      {"one active variant", {variant("half", 120), variant("full", 100, false)}, {}, 120, false},
      {"no active variant prices the dish", {variant("half", 120, false)}, {entry(90)}, 90, false},
      {"variant without override costs the base", {variant("regular", std::nullopt), variant("large", 150)},
       {}, 99.95, true},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    paneer.variants = c.variants;
    const auto tile = tilePrice(paneer, context(c.prices));
    ASSERT_TRUE(tile.ok()) << tile.error().message;
    EXPECT_EQ(tile.value().price, roundToPaise(c.price));
    // No discount is in force in these rows, so both tile prices must agree.
    EXPECT_EQ(tile.value().original, tile.value().price);
    EXPECT_EQ(tile.value().from, c.from);
  }
}

// The original must come from the same variant as the shown price. At ten percent off, 200 becomes
// 180 and 120 becomes 108, so the tile shows 108 with an original of 120, not 200.
TEST_F(PricingFixture, TileKeepsTheOriginalOfADiscountedPrice) {
  schedules.push_back(window("ten", "00:00", "00:00", {kMonday}, 10));
  paneer.variants = {variant("full", 200), variant("half", 120)};
  const auto tile = tilePrice(paneer, context());
  ASSERT_TRUE(tile.ok());
  EXPECT_EQ(tile.value().price, Paise::of(10800));
  EXPECT_EQ(tile.value().original, Paise::of(12000));
  EXPECT_TRUE(tile.value().from);
}

// The amount is unit price plus modifiers, times quantity, rounded at the end: (6000 + 2500) x 2 =
// 17000 paise, and 9995 x 1.5 = 14992.5 becomes 14993.
TEST_F(PricingFixture, LineAddsModifiersOfTheDishAndMultipliesByQuantity) {
  paneer.variants = {variant("half", 60)};
  // A group id with no entry in the map is passed over without an error. The "sides" group below
  // exists but is not listed here, so its fries add nothing: cheese and butter make 3500.
  paneer.modifierGroupIds = {"extras", "missing-group"};
  ModifierGroupsById groups;
  groups["extras"] = ModifierGroup{
      "extras", "Extras", {{"cheese", "Cheese", Paise::of(2500)}, {"butter", "Butter", Paise::of(1000)}}};
  groups["sides"] = ModifierGroup{"sides", "Sides", {{"fries", "Fries", Paise::of(9000)}}};
  const auto line = [](std::optional<std::string> variantId, std::vector<std::string> modifiers,
                       double quantity) {
    CartLine l;
    l.menuItemId = "paneer";
    l.variantId = std::move(variantId);
    l.modifierIds = std::move(modifiers);
    // Quantity is held in thousandths, so 1.5 becomes 1500 and weighed goods need no floating
    // point in the engine's input.
    l.quantity = MilliQty::of(static_cast<std::int64_t>(quantity * 1000));
    return l;
  };
  CartLine typed = line(std::nullopt, {"butter"}, 2);
  // A typed price replaces the dish's unit price but not its modifiers: (15000 + 1000) x 2 =
  // 32000.
  typed.openPrice = Paise::of(15000);
  CartLine noCharge = line(std::nullopt, {"cheese"}, 3);
  // This flag brings the amount to zero while unit price and modifiers are still reported.
  noCharge.isNc = true;
  struct Case {
    const char* name;
    CartLine line;
    std::int64_t unit, modifiers, amount;
  } cases[] = {
      {"plain", line(std::nullopt, {}, 2), 9995, 0, 19990},
      {"modifiers of the dish's groups only", line(std::nullopt, {"cheese", "butter", "fries"}, 1), 9995,
       3500, 13495},
      {"weighed quantity rounds half up", line(std::nullopt, {}, 1.5), 9995, 0, 14993},
      {"variant", line("half", {"cheese"}, 2), 6000, 2500, 17000},
      {"unknown variant prices unvaried", line("family", {}, 1), 9995, 0, 9995},
      {"typed price", typed, 15000, 1000, 32000},
      {"no charge keeps the prices", noCharge, 9995, 2500, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto price = linePrice(c.line, &paneer, groups, context());
    ASSERT_TRUE(price.ok()) << price.error().message;
    EXPECT_EQ(price.value().unitPrice.count(), c.unit);
    EXPECT_EQ(price.value().modifiersTotal.count(), c.modifiers);
    EXPECT_EQ(price.value().amount.count(), c.amount);
  }

  // A line whose dish no longer exists is not an error. It comes to zero throughout, and even the
  // typed price of 15000 is disregarded.
  const auto gone = linePrice(typed, nullptr, groups, context());
  ASSERT_TRUE(gone.ok());
  EXPECT_EQ(gone.value().unitPrice, Paise{});
  EXPECT_EQ(gone.value().modifiersTotal, Paise{});
  EXPECT_EQ(gone.value().amount, Paise{});
}

// The order's own channel wins, then the zone's default, then a mapping from the order type. Types
// without a mapping of their own, such as a new one, fall back to dine-in.
TEST(PricingChannel, OrderChannelThenZoneDefaultThenOrderType) {
  Zone terrace;
  terrace.id = "terrace";
  // Differs from what a dine-in order would give by itself, so the first row can tell the zone's
  // default from the order type's result.
  terrace.defaultPriceChannel = kTakeaway;
  // Has no default channel, so a zone being present must not stop the fall through to the order
  // type.
  Zone hall;
  hall.id = "hall";
  struct Case {
    const char* name;
    std::optional<std::string> orderChannel;
    const Zone* zone;
    const char* orderType;
    const char* channel;
  } cases[] = {
      {"zone default over a dine-in order", std::nullopt, &terrace, "DINE_IN", kTakeaway},
      {"order's own channel first", kDelivery, &terrace, "DINE_IN", kDelivery},
      {"zone without a default", std::nullopt, &hall, "ROOM_SERVICE", kRoomService},
      {"no table", std::nullopt, nullptr, "KIOSK", kTakeaway},
      {"takeaway", std::nullopt, nullptr, "TAKEAWAY", kTakeaway},
      {"direct delivery", std::nullopt, nullptr, "DIRECT_DELIVERY", kDelivery},
      {"aggregator counts as dine-in", std::nullopt, nullptr, "AGGREGATOR", kDineIn},
      {"qr order", std::nullopt, nullptr, "QR_ORDER", kDineIn},
      {"unknown type", std::nullopt, nullptr, "SOMETHING_NEW", kDineIn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pricingChannel(c.orderChannel, c.zone, c.orderType), c.channel);
  }
}

}  // namespace
