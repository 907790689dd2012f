/*
 * Works out what an order, a cart draft or both together cost at the demo outlet and compares each
 * figure with a hand calculation. Most tests go through totalsOf and totalsAgainst to orderTotals;
 * others call orderTotals itself, the JSON entry points or billedTotals. Three sources of figures
 * are covered: an order whose items are all billed shows the sums of its bills, an open order
 * without a cart takes the cloud's figures, and cart lines cause a fresh calculation. The moment
 * passed in matters, because happy hours change prices.
 */
#include "pantrova/engine/order_totals.h"

#include <gtest/gtest.h>

#include "fixtures/demo_outlet.h"
#include "fixtures/money_testing.h"
#include "fixtures/order_builders.h"
#include "pantrova/engine/native/system_time_zones.h"

using namespace pantrova::engine;
using namespace testing_money;
using namespace testing_orders;

namespace {

class OrderTotalsTest : public ::testing::Test {
 protected:
  // A null order means nothing has been sent yet and a null draft means no cart. The default
  // moment lies in happy hours, so tests that need the regular beer price pass kLunchIso.
  OrderTotals totalsOf(const Order* order, const CartDraft* draft, const char* now = demo::kHappyHourIso) {
    return totalsAgainst(*outlet_, order, draft, now);
  }
  OrderTotals totalsAgainst(const OutletModel& outlet, const Order* order, const CartDraft* draft,
                            const char* now = demo::kHappyHourIso) {
    auto result = orderTotals(outlet, order, draft, demo::instant(now), zones_);
    // Records the failure and returns empty totals below, so the caller's checks still run;
    // expected failures are tested on orderTotals directly.
    if (!result.ok()) ADD_FAILURE() << result.error().message;
    return result.ok() ? result.value() : OrderTotals{};
  }
  // The demo outlet with one setting changed.
  std::shared_ptr<const OutletModel> outletWithSetting(const char* key, nlohmann::json value) {
    // A copy, so the changed setting reaches this one model and not the fixture's outlet.
    auto bootstrap = demo::outletJson();
    bootstrap["outlet"]["settings"][key] = std::move(value);
    return demo::modelOf(bootstrap);
  }

  SystemTimeZones zones_;
  std::shared_ptr<const OutletModel> outlet_ = demo::modelOf(demo::outletJson());
};

TEST_F(OrderTotalsTest, FullyBilledOrderShowsTheSumsOfItsBills) {
  Order order = orderOf("DINE_IN", "t1");
  order.items = {sentItem("i1", "paneer-tikka", 1, 280), sentItem("i2", "dal-makhani", 1, 240)};
  // The invoice ids on both items are what makes the order fully billed.
  order.items[0].invoiceId = "b1";
  order.items[1].invoiceId = "b2";
  order.invoices = {bill("b1", 280.10, 306.00), bill("b2", 240.20, 262.00), bill("b0", 999, 1049, true)};
  order.totals = BillAmounts{};
  order.totals->grandTotal = rs(12345);  // stale figures of the cloud: not shown

  const CartDraft emptyDraft;
  // The cast gives both list elements one pointer type, without which the loop's list could not be
  // deduced. An empty cart has to behave just like no cart.
  for (const CartDraft* draft : {static_cast<const CartDraft*>(nullptr), &emptyDraft}) {
    SCOPED_TRACE(draft ? "empty draft" : "no draft");
    const auto t = totalsOf(&order, draft);
    // 280.10 + 240.20; the voided bill of 999 is left out of this and the other sums.
    EXPECT_EQ(t.subtotal, rs(520.30));
    EXPECT_EQ(t.cgst, order.invoices[0].amounts.cgst + order.invoices[1].amounts.cgst);
    EXPECT_EQ(t.grandTotal, rs(568));
    // The bills already make up the total, so showing them as billed too would count them twice.
    EXPECT_EQ(t.billed, Paise{});
    EXPECT_TRUE(t.offers.empty());
    EXPECT_FALSE(t.couponError);
  }
}

TEST_F(OrderTotalsTest, CloudFiguresAreTakenAsTheyAre) {
  Order order = orderOf("DINE_IN", "t1");
  order.items = {sentItem("i1", "paneer-tikka", 1, 280), sentItem("i2", "dal-makhani", 1, 240)};
  // Only the second item is billed, so the order is still open and the cloud's figures are used
  // instead of the bill sums.
  order.items[1].invoiceId = "b1";
  order.invoices = {bill("b1", 240, 262.45), bill("b0", 100, 105, true)};
  order.totals = BillAmounts{};
  order.totals->subtotal = rs(280);
  order.totals->grandTotal = rs(300.01);  // whatever the cloud says stands
  order.offers.applied = {{"dessert-20", "20% off desserts", rs(24), std::nullopt}};
  // Two codes are refused but just the first becomes couponError, written as the code, a colon and
  // the reason.
  order.offers.refused = {{"SAVE50", "This offer has ended"}, {"X", "Unknown code"}};
  order.offers.hints = {"Add ₹40 more: Welcome"};

  const auto t = totalsOf(&order, nullptr);
  EXPECT_EQ(t.subtotal, rs(280));
  EXPECT_EQ(t.grandTotal, rs(300.01));
  EXPECT_EQ(t.billed, rs(262.45));  // the voided bill is left out
  ASSERT_EQ(t.offers.size(), 1u);
  EXPECT_EQ(t.offers[0].offerId, "dessert-20");
  EXPECT_EQ(t.couponError, "SAVE50: This offer has ended");
  EXPECT_EQ(t.hints, std::vector<std::string>{"Add ₹40 more: Welcome"});
}

TEST_F(OrderTotalsTest, CartLinesArePricedOnTheOutletClock) {
  CartDraft draft = draftOf("DINE_IN", "t1",
                            {cartLine("k1", "kingfisher-650", 2), cartLine("k2", "butter-naan", 3),
                             cartLine("k3", "gulab-jamun", 1), cartLine("k4", "paneer-tikka", 1)});
  // Garlic adds 10 to each naan, so three cost 210. The offer still frees only the plain 60 of
  // one.
  draft.lines[1].modifierIds = {"garlic"};

  const auto t = totalsOf(nullptr, &draft, demo::kHappyHourIso);
  // 2 × 220 beer, 3 × 70 naan, 120 jamun and 280 paneer make 1050. Outside happy hours the beer is
  // 280 each, which gives the 1170 at the end of this test.
  EXPECT_EQ(t.subtotal, rs(1050));  // beer at the happy-hour price 220
  ASSERT_EQ(t.offers.size(), 2u);
  EXPECT_EQ(t.offers[0].offerId, "naan-3-for-2");
  EXPECT_EQ(t.offers[0].amount, rs(60));
  EXPECT_EQ(t.offers[1].amount, rs(24));
  EXPECT_EQ(t.discount, rs(84));
  EXPECT_EQ(t.serviceCharge, rs(48.30));  // 5 % of the taxable 966, on by default for dine-in
  // 13.15 is 2.5 % of the 526 of food left after the offers: 150 naan, 96 jamun and 280 paneer.
  // 4.35 fits 9 % of the 48.30 service charge.
  EXPECT_EQ(t.cgst, rs(13.15) + rs(4.35));
  // 20 % of the 440 of beer, which is left out of the GST above.
  EXPECT_EQ(t.vat, rs(88));
  // 966 + 48.30 + 2 × 17.50 + 88 = 1137.30, rounded down to the whole rupee.
  EXPECT_EQ(t.roundOff, rs(-0.30));
  EXPECT_EQ(t.grandTotal, rs(1137));
  EXPECT_EQ(t.billed, Paise{});

  // 12:30 in the outlet (07:00 UTC): no happy hours.
  EXPECT_EQ(totalsOf(nullptr, &draft, demo::kLunchIso).subtotal, rs(1170));
}

// The channel that sets prices is looked for first on the order, then on the table's zone, then in
// the order type. Table p1 shows both sides: 260 through its zone, but 280 once the order itself
// says DINE_IN.
TEST_F(OrderTotalsTest, CartPricingChannel) {
  struct Case {
    const char* name;
    const char* orderType;
    const char* tableId;
    std::optional<std::string> orderChannel;  // set: the order exists in the cloud
    double paneer;
  } cases[] = {
      {"dine-in in the main hall", "DINE_IN", "t1", std::nullopt, 280},
      {"dine-in at the pickup counter takes its zone's takeaway prices", "DINE_IN", "p1", std::nullopt, 260},
      {"takeaway", "TAKEAWAY", nullptr, std::nullopt, 260},
      {"the order's own channel comes first", "DINE_IN", "p1", "DINE_IN", 280},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A string must not be built from a null pointer, so a missing table is turned into an empty
    // optional first.
    const auto table = c.tableId ? std::optional<std::string>(c.tableId) : std::nullopt;
    const CartDraft draft = draftOf(c.orderType, table, {cartLine("k1", "paneer-tikka", 1)});
    Order order = orderOf(c.orderType, table);
    order.channel = c.orderChannel;
    EXPECT_EQ(totalsOf(c.orderChannel ? &order : nullptr, &draft).subtotal, rs(c.paneer));
  }
}

TEST_F(OrderTotalsTest, SentItemsKeepTheirPricesAndBilledItemsStayOut) {
  Order order = orderOf("DINE_IN", "t1");
  // Without this the dine-in default would add a service charge, and tax on it, to the figures
  // below.
  order.serviceChargeEnabled = false;
  order.items = {sentItem("i1", "paneer-tikka", 1, 250), sentItem("i2", "dal-makhani", 2, 240),
                 sentItem("i3", "gulab-jamun", 1, 120), sentItem("i4", "butter-naan", 1, 60)};
  order.items[1].invoiceId = "b1";  // billed
  order.items[2].active = false;    // cancelled
  order.items[3].isRefill = true;   // free refill
  order.invoices = {bill("b1", 480, 504)};
  const CartDraft draft = draftOf("DINE_IN", "t1", {cartLine("k1", "masala-chaas", 1)});

  const auto t = totalsOf(&order, &draft);
  // The sent paneer counts at its stored 250 although the menu says 280. The billed, cancelled and
  // refill items add nothing, and the cart's drink adds 105.
  EXPECT_EQ(t.subtotal, rs(250 + 105));
  EXPECT_EQ(t.serviceCharge, Paise{});  // the order's own switch is off
  // 2.5 % of 250 is 6.25. The drink's 2.50 shows that its 105 already includes the tax: 105 / 1.05
  // = 100.
  EXPECT_EQ(t.cgst, rs(6.25 + 2.50));
  // The bill for the dal appears only here, beside the open amount and not inside it.
  EXPECT_EQ(t.billed, rs(504));
}

TEST_F(OrderTotalsTest, PackagingOnlyForTakeawayDeliveryAndAggregator) {
  struct Case {
    const char* orderType;
    // Two paneer at 10 and one chaas at 5 make 25. Order types outside the first three are charged
    // nothing for the same cart.
    double packaging;
  } cases[] = {{"TAKEAWAY", 25}, {"DIRECT_DELIVERY", 25}, {"AGGREGATOR", 25},
               {"DINE_IN", 0},   {"ROOM_SERVICE", 0},     {"KIOSK", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orderType);
    CartDraft draft = draftOf(c.orderType, std::nullopt,
                              {cartLine("k1", "paneer-tikka", 2), cartLine("k2", "masala-chaas", 1),
                               cartLine("k3", "gulab-jamun", 1)});
    draft.lines[2].isNc = true;  // a no-charge dish needs no charged box
    EXPECT_EQ(totalsOf(nullptr, &draft).packaging, rs(c.packaging));
  }
  // Rounded once over the sum: 2 × 15 × 0.333 = 9.99, not 2 × 5.00.
  const CartDraft weighed = draftOf(
      "TAKEAWAY", std::nullopt, {cartLine("k1", "dal-makhani", 0.333), cartLine("k2", "dal-makhani", 0.333)});
  EXPECT_EQ(totalsOf(nullptr, &weighed).packaging, rs(9.99));
}

// The 40 is charged while the cart has lines and the order has no valid bill. Once there is such a
// bill, later items of the order do not bring the charge a second time; a voided bill does not
// count as one.
TEST_F(OrderTotalsTest, DeliveryChargeUntilTheFirstBill) {
  struct Case {
    const char* name;
    const char* orderType;
    // When false, no order is passed at all, as for a cart that has not been sent.
    bool withOrder;
    std::vector<Invoice> bills;
    bool withLines;
    double delivery;
  } cases[] = {
      {"new delivery cart", "DIRECT_DELIVERY", false, {}, true, 40},
      {"delivery cart without lines", "DIRECT_DELIVERY", false, {}, false, 0},
      {"order already billed", "DIRECT_DELIVERY", true, {bill("b1", 100, 105)}, true, 0},
      {"only a voided bill", "DIRECT_DELIVERY", true, {bill("b1", 100, 105, true)}, true, 40},
      {"takeaway", "TAKEAWAY", false, {}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Order order = orderOf(c.orderType, std::nullopt);
    order.invoices = c.bills;
    CartDraft draft = draftOf(c.orderType, std::nullopt, {});
    if (c.withLines) draft.lines = {cartLine("k1", "dal-makhani", 1)};
    // The 40 is the outlet's default delivery charge, since nothing here sets another one.
    EXPECT_EQ(totalsOf(c.withOrder ? &order : nullptr, &draft).delivery, rs(c.delivery));
  }
}

// The rate comes from the table's zone if it has one, else from the outlet. A zone rate of 0 is a
// rate and not a missing one, so p1 charges nothing instead of falling back to 5 %.
TEST_F(OrderTotalsTest, ServiceChargeRate) {
  struct Case {
    const char* name;
    const char* orderType;
    const char* tableId;
    // Empty leaves the decision to the order type: on for dine-in and QR orders, off for takeaway.
    // Either explicit value overrides that.
    std::optional<bool> choice;
    double charge;  // on a taxable ₹240
  } cases[] = {
      {"dine-in default on, zone without a rate: the outlet's 5 %", "DINE_IN", "t1", std::nullopt, 12},
      {"the rooftop's own 10 %", "DINE_IN", "r1", std::nullopt, 24},
      {"a zone rate of 0 stands", "DINE_IN", "p1", std::nullopt, 0},
      {"switched off", "DINE_IN", "t1", false, 0},
      {"QR order default on", "QR_ORDER", "t1", std::nullopt, 12},
      {"takeaway not on by default", "TAKEAWAY", nullptr, std::nullopt, 0},
      {"takeaway switched on", "TAKEAWAY", nullptr, true, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CartDraft draft = draftOf(c.orderType, c.tableId ? std::optional<std::string>(c.tableId) : std::nullopt,
                              {cartLine("k1", "dal-makhani", 1)});
    draft.serviceChargeEnabled = c.choice;
    EXPECT_EQ(totalsOf(nullptr, &draft).serviceCharge, rs(c.charge));
  }
  // Only the default is switched off; the rate stays, so the zero below comes from the missing
  // choice.
  const auto notByDefault = outletWithSetting("serviceChargeDefaultOn", false);
  const CartDraft dineIn = draftOf("DINE_IN", "t1", {cartLine("k1", "dal-makhani", 1)});
  EXPECT_EQ(totalsAgainst(*notByDefault, nullptr, &dineIn).serviceCharge, Paise{});
}

// A typed code is trimmed and put in capitals before it is looked up, and the message repeats it
// in that form. One dal costs 240, so a lack of 260 means a minimum bill of 500.
TEST_F(OrderTotalsTest, CouponErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> orderCodes;
    std::optional<std::string> draftCode;
    std::optional<std::string> error;
  } cases[] = {
      {"unknown code, typed loosely", {}, "  nope ", "NOPE: Unknown code"},
      {"bill below the minimum", {}, "welcome10", "WELCOME10: Add \u20B9260 more to use this offer"},
      {"the order's codes", {"WELCOME10"}, std::nullopt, "WELCOME10: Add \u20B9260 more to use this offer"},
      {"no code", {}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CartDraft draft = draftOf("DINE_IN", "t1", {cartLine("k1", "dal-makhani", 1)});
    draft.couponCode = c.draftCode;
    Order order = orderOf("DINE_IN", "t1");
    order.offerCodes = c.orderCodes;
    // The order is passed only when the case gives it codes; the draft then has none, which shows
    // that the order's own codes are tried.
    const bool withOrder = !c.orderCodes.empty();
    EXPECT_EQ(totalsOf(withOrder ? &order : nullptr, &draft).couponError, c.error);
  }
  // Reaching the minimum bill: the code applies, capped at its ₹150.
  CartDraft big = draftOf("DINE_IN", "t1", {cartLine("k1", "chicken-biryani", 6)});
  // Six biryani lift the bill over the 500 minimum, so the same code that failed above now
  // applies.
  big.couponCode = "WELCOME10";
  const auto t = totalsOf(nullptr, &big);
  EXPECT_FALSE(t.couponError);
  EXPECT_EQ(t.discount, rs(150));
}

// Start and end are compared to the second, not to the minute. Cut to 12:30:00, the first offer
// would not have started yet and the second would still be running.
TEST_F(OrderTotalsTest, AnOffersStartAndEndAreExactMoments) {
  // Within the minute 12:30, at 12:30:45: a start or end at 12:30:30 has passed.
  struct Case {
    const char* name;
    // A null start or end leaves that side open.
    const char* validFrom;
    const char* validTo;
    Paise discount;
  } cases[] = {
      {"started 15 s ago", "2024-12-25T12:30:30Z", nullptr, rs(24)},
      {"ended 15 s ago", nullptr, "2024-12-25T12:30:30Z", rs(0)},
      {"starts in 10 s", "2024-12-25T12:30:55Z", nullptr, rs(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bootstrap = demo::outletJson();
    auto& desserts = bootstrap["offers"][0];
    // The offer is picked by position, so this stops the test if the demo data put another offer
    // first.
    ASSERT_EQ(desserts["id"], "dessert-20");
    // Both ends are written in each case, so no date of the demo data remains. JSON text cannot be
    // made from a null pointer, hence the explicit JSON null.
    desserts["validFrom"] = c.validFrom ? nlohmann::json(c.validFrom) : nlohmann::json(nullptr);
    desserts["validTo"] = c.validTo ? nlohmann::json(c.validTo) : nlohmann::json(nullptr);
    const auto outlet = demo::modelOf(bootstrap);
    CartDraft draft = draftOf("DINE_IN", "t1", {cartLine("k1", "gulab-jamun", 1)});
    EXPECT_EQ(totalsAgainst(*outlet, nullptr, &draft, "2024-12-25T12:30:45Z").discount, c.discount);
  }
}

// The discount covers the dal only, because this outlet gives none on liquor. 20 % asked for and
// capped at 15 % is 36 of 240, and a cap of 5 % leaves 12.
TEST_F(OrderTotalsTest, ManualDiscountAndItsCap) {
  struct Case {
    const char* name;
    bool onOrder;
    std::optional<std::string> couponCode;
    // The order's own cap, used only when the discount sits on the order; the cart's discount
    // meets the outlet's cap instead.
    std::optional<double> maxPct;
    double discount;  // on ₹240 of dal and ₹280 of beer
  } cases[] = {
      {"a cart's discount is capped by the outlet's 15 %", false, std::nullopt, std::nullopt, 36},
      {"an order's discount by its own cap", true, std::nullopt, 5, 12},
      {"a discount from a code is no manual discount", true, "WELCOME10", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CartDraft draft =
        draftOf("DINE_IN", "t1", {cartLine("k1", "dal-makhani", 1), cartLine("k2", "kingfisher-650", 1)});
    Order order = orderOf("DINE_IN", "t1");
    if (c.onOrder) {
      order.discount = OrderDiscount{percentOff(20), c.couponCode,
                                     c.maxPct ? std::optional(pct(*c.maxPct)) : std::nullopt};
    } else {
      draft.discount = percentOff(20);
    }
    // Lunch time keeps the beer at its regular 280 and clear of the happy-hour price.
    EXPECT_EQ(totalsOf(c.onOrder ? &order : nullptr, &draft, demo::kLunchIso).discount, rs(c.discount));
  }
  // With discounts on liquor allowed, the beer shares the cart's discount too.
  const auto liquorToo = outletWithSetting("discountOnAlcohol", true);
  CartDraft draft =
      draftOf("DINE_IN", "t1", {cartLine("k1", "dal-makhani", 1), cartLine("k2", "kingfisher-650", 1)});
  // 10 % stays under the 15 % cap, so the result is the plain share of both lines: 24 + 28 = 52.
  draft.discount = percentOff(10);
  EXPECT_EQ(totalsAgainst(*liquorToo, nullptr, &draft, demo::kLunchIso).discount, rs(52));
}

// The same dessert gets 24 off on a dine-in order, so the zero comes from the order type and not
// from the dish.
TEST_F(OrderTotalsTest, AggregatorOrdersTakeNoOffers) {
  const CartDraft draft = draftOf("AGGREGATOR", std::nullopt, {cartLine("k1", "gulab-jamun", 1)});
  const auto t = totalsOf(nullptr, &draft);
  EXPECT_TRUE(t.offers.empty());
  EXPECT_EQ(t.discount, Paise{});
}

TEST_F(OrderTotalsTest, FailuresAbandonTheTotals) {
  CartDraft draft = draftOf("DINE_IN", "t1", {cartLine("k1", "dal-makhani", 0)});
  // Called directly, because totalsOf would report the expected error as a test failure.
  auto r = orderTotals(*outlet_, nullptr, &draft, demo::instant(demo::kLunchIso), zones_);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "Line k1: quantity must be > 0");

  auto bootstrap = demo::outletJson();
  // The model still loads with this text as a time; it is read, and refused, only when a total is
  // calculated.
  bootstrap["schedules"][0]["endTime"] = "8 pm";
  const auto broken = demo::modelOf(bootstrap);
  // Replaces the line with quantity 0, whose own error would otherwise get in the way of the one
  // about the time.
  draft.lines[0] = cartLine("k1", "kingfisher-650", 1);
  r = orderTotals(*broken, nullptr, &draft, demo::instant(demo::kLunchIso), zones_);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "Invalid time: 8 pm");
}

// Sends one request by two routes, against a model loaded beforehand and with the outlet data
// inside the request, and expects the same answer from both.
TEST_F(OrderTotalsTest, JsonAgainstALoadedOutletMatchesTheOperation) {
  const nlohmann::json request = {
      {"order", nullptr},
      {"now", demo::kHappyHourIso},
      {"draft",
       {{"orderType", "DINE_IN"},
        {"tableId", "r1"},
        {"lines", {{{"key", "k1"}, {"menuItemId", "kingfisher-650"}, {"quantity", 1}}}}}}};
  const Outcome loaded = orderTotalsJson(*outlet_, request.dump(), zones_);
  ASSERT_EQ(loaded.status, Outcome::Status::Ok) << loaded.json;
  // A copy, so the first request stays without outlet data.
  auto withOutlet = request;
  withOutlet["outlet"] = demo::outletJson();
  const Outcome once = callOperation("order-totals", withOutlet.dump(), zones_);
  // Parsed before comparing, so the order of keys and the spacing do not matter.
  EXPECT_EQ(nlohmann::json::parse(loaded.json), nlohmann::json::parse(once.json));
  // Money leaves as rupees, not paise: 22 and not 2200.
  EXPECT_EQ(nlohmann::json::parse(loaded.json)["serviceCharge"], 22);  // rooftop 10 % of ₹220

  // The status separates input that cannot be read, through bad JSON or a wrong type, from a
  // readable value outside its range, such as a quantity of -1.
  struct Failure {
    const char* input;
    Outcome::Status status;
    const char* message;
  } failures[] = {
      {"{\"now\": ", Outcome::Status::InputFailure, "Input is not valid JSON"},
      {"{\"draft\": 3, \"now\": \"2024-12-25T12:30:00Z\"}", Outcome::Status::InputFailure,
       "draft must be an object"},
      {"{\"now\": \"2024-12-25T12:30:00Z\", \"draft\": {\"lines\": [{\"key\": \"k9\", \"menuItemId\": "
       "\"dal-makhani\", "
       "\"quantity\": -1}]}}",
       Outcome::Status::RangeFailure, "Line k9: quantity must be > 0"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.input);
    const Outcome outcome = orderTotalsJson(*outlet_, f.input, zones_);
    EXPECT_EQ(outcome.status, f.status);
    // A failure is still valid JSON, with its message under error.
    EXPECT_EQ(nlohmann::json::parse(outcome.json)["error"]["message"], f.message);
  }
}

// Each message gives the path to the field at fault, with the index for a list entry. The third
// case has an empty outlet object so that the check gets as far as the items.
TEST(OutletModelJson, RefusesWhatIsNotOutletData) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {"[]", "Input must be a JSON object"},
      {"{}", "outlet is missing"},
      {"{\"outlet\": {}, \"items\": [{\"name\": \"Dal\"}]}", "items[0].id is missing"},
      {"{\"outlet\": {\"settings\": {\"serviceChargePct\": \"5%\"}}}",
       "outlet.settings.serviceChargePct must be a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const auto model = loadOutletModelJson(c.json);
    ASSERT_FALSE(model.ok());
    EXPECT_EQ(model.error().kind, ErrorKind::Input);
    EXPECT_EQ(model.error().message, c.message);
  }
}

TEST(OutletModelJson, SettingsMayAlsoSitOnTheOutletItself) {
  auto bootstrap = demo::outletJson();
  auto& outlet = bootstrap["outlet"];
  // 7.5 % is expected below as 750 basis points, so fractions of a percent survive loading.
  outlet["serviceChargePct"] = 7.5;
  outlet["rounding"] = "NONE";
  // Has to go, or the value in the settings object would win over the 7.5 set above.
  outlet["settings"].erase("serviceChargePct");
  outlet["settings"]["rounding"] = "UP_1";  // the settings object wins where both have one
  const auto model = demo::modelOf(bootstrap);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->settings().serviceChargePct, BasisPoints::of(750));
  EXPECT_EQ(model->settings().rounding, RoundOffMode::Up1);
  // Settings untouched by this test still come from the settings object, so the two places are
  // merged key by key.
  EXPECT_EQ(model->settings().defaultDeliveryCharge, rs(40));
  EXPECT_FALSE(model->settings().discountOnAlcohol);
}

// In floating point 0.10 + 0.20 is not exactly 0.30, while whole paise add up exactly. The voided
// 50 is left out, and round-offs are added with their signs: -0.40 + 0.30 = -0.10.
TEST(BilledTotals, SumsTheBillsInPaise) {
  std::vector<Invoice> bills = {bill("b1", 0.10, 0.10), bill("b2", 0.20, 0.20), bill("b3", 50, 50, true)};
  bills[0].amounts.roundOff = rs(-0.4);
  bills[1].amounts.roundOff = rs(0.3);
  const auto t = billedTotals(bills);
  EXPECT_EQ(t.subtotal, rs(0.30));
  EXPECT_EQ(t.grandTotal, rs(0.30));
  EXPECT_EQ(t.roundOff, rs(-0.10));
  // billedTotals leaves this at zero, since the bills are already the totals themselves.
  EXPECT_EQ(t.billed, Paise{});
}

}  // namespace
