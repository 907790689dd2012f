/*
 * Bills orders made of OfflineLine values against the demo outlet and checks discounts, charges
 * and tax. The two builders prepare the input and totalsOf bills it at a fixed moment in happy
 * hours, optionally with a discount limit or another outlet model. Price, tax and packaging come
 * from the line itself, while offers and service charge rates come from the outlet. A line also
 * carries its own time, which can differ from the time of billing.
 */
#include "pantrova/engine/offline_bill.h"

#include <gtest/gtest.h>

#include "fixtures/demo_outlet.h"
#include "fixtures/money_testing.h"
#include "pantrova/engine/native/system_time_zones.h"

using namespace pantrova::engine;
using namespace testing_money;

namespace {

// The two halves of 2.5 % make 5 %. The type decides whether that is added to the price or is
// already inside it.
TaxGroup gst5(TaxType type = TaxType::GstExclusive) { return {"gst-5", type, pct(2.5), pct(2.5), {}, {}}; }

OfflineLine offlineLine(std::string id, std::string menuItemId, std::string categoryId, double quantity,
                        double unitPrice) {
  OfflineLine line;
  line.id = std::move(id);
  line.menuItemId = std::move(menuItemId);
  line.categoryId = std::move(categoryId);
  line.quantity = testing_money::qty(quantity);
  line.unitPrice = rs(unitPrice);
  line.tax = gst5();
  // The same moment totalsOf bills at, so line time and billing time differ only where a test
  // changes this.
  line.createdAtMs = demo::instant(demo::kHappyHourIso);
  return line;
}

OfflineOrder offlineOrderOf(std::string orderType, std::optional<std::string> tableId,
                     std::vector<OfflineLine> lines) {
  OfflineOrder order;
  order.orderType = std::move(orderType);
  order.tableId = std::move(tableId);
  // Switched off explicitly, because an unset choice falls back to the outlet's dine-in default
  // and would add a charge to unrelated tests.
  order.serviceChargeEnabled = false;
  order.lines = std::move(lines);
  return order;
}

class OfflineBillTest : public ::testing::Test {
 protected:
  // Without a cap the discount has no limit, and without an outlet the fixture's own model is
  // used. A failure is recorded and gives empty totals, so tests that expect a failure call
  // offlineBillTotals directly.
  OfflineBillTotals totalsOf(const OfflineOrder& order, std::optional<BasisPoints> cap = std::nullopt,
                             const OutletModel* outlet = nullptr) {
    auto r = offlineBillTotals(outlet ? *outlet : *outlet_, order, cap, demo::instant(demo::kHappyHourIso),
                               zones_);
    if (!r.ok()) ADD_FAILURE() << r.error().message;
    return r.ok() ? r.value() : OfflineBillTotals{};
  }

  SystemTimeZones zones_;
  std::shared_ptr<const OutletModel> outlet_ = demo::modelOf(demo::outletJson());
};

TEST_F(OfflineBillTest, OnlyOffersWithoutACodeApply) {
  // ₹1,920 of biryani would reach the code offer's minimum bill; offline no code can be typed.
  const auto order = offlineOrderOf("TAKEAWAY", std::nullopt,
                             {offlineLine("l1", "chicken-biryani", "mains", 6, 320),
                              offlineLine("l2", "gulab-jamun", "desserts", 1, 120)});
  const auto t = totalsOf(order);
  // Stops the test here if the list is empty, since the next line reads its first element.
  ASSERT_EQ(t.offers.size(), 1u);
  EXPECT_EQ(t.offers[0].offerId, "dessert-20");
  // 20 % of the 120 dessert; the biryani line brings no saving.
  EXPECT_EQ(t.totals.discountTotal, rs(24));
  EXPECT_EQ(t.totals.lines[1].discount, rs(24));
}

TEST_F(OfflineBillTest, LinesKeepTheirStoredPriceAndTax) {
  OfflineLine line = offlineLine("l1", "paneer-tikka", "starters", 1, 300);  // the menu says 280, exclusive
  line.tax = gst5(TaxType::GstInclusive);
  line.modifiers = {Modifier{"m1", "Extra butter", rs(15)}, Modifier{"m2", "Garlic", rs(10)}};
  const auto t = totalsOf(offlineOrderOf("DINE_IN", std::nullopt, {line}));
  EXPECT_EQ(t.totals.lines[0].gross, rs(325));
  // The tax is inside the 325: 325 / 1.05 = 309.52, and two halves of 7.74 bring it back to 325.
  // Tax added on top would have raised the total.
  EXPECT_EQ(t.totals.lines[0].taxableValue, rs(309.52));
  EXPECT_EQ(t.totals.lines[0].cgst, rs(7.74));
  EXPECT_EQ(t.totals.lines[0].total, rs(325));
}

TEST_F(OfflineBillTest, PackagingFromTheLinesAndNeverDelivery) {
  struct Case {
    const char* orderType;
    double packaging;
  } cases[] = {{"TAKEAWAY", 24}, {"DIRECT_DELIVERY", 24}, {"AGGREGATOR", 24}, {"DINE_IN", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orderType);
    OfflineLine line = offlineLine("l1", "paneer-tikka", "starters", 2, 280);
    line.packagingCharge = rs(12);  // as stored when the line was made; the menu now says 10
    const auto t = totalsOf(offlineOrderOf(c.orderType, std::nullopt, {line}));
    // 2 × 12 = 24 from the stored charge; the menu's 10 would give 20.
    EXPECT_EQ(t.totals.packagingCharge, rs(c.packaging));
    EXPECT_EQ(t.totals.deliveryCharge, Paise{});
  }
}

TEST_F(OfflineBillTest, ManualDiscountWithinTheCashiersLimit) {
  struct Case {
    const char* name;
    double value;
    // Empty means no limit, unlike a low limit: 20 % then takes the full 80 of 400, while a limit
    // of 10 % stops it at 40.
    std::optional<double> cap;
    double discount;  // on ₹400 of dal
  } cases[] = {
      {"within the limit", 10, 15, 40},
      {"capped at the limit", 20, 10, 40},
      {"no limit given", 20, std::nullopt, 80},
      {"no discount", 0, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto order = offlineOrderOf("DINE_IN", std::nullopt, {offlineLine("l1", "dal-makhani", "mains", 1, 400)});
    order.discount = DiscountValue{true, pct(c.value), {}};
    const auto t = totalsOf(order, c.cap ? std::optional(pct(*c.cap)) : std::nullopt);
    EXPECT_EQ(t.manualDiscount, rs(c.discount));
    // Equal to the manual discount alone, so no offer has added to it.
    EXPECT_EQ(t.totals.discountTotal, rs(c.discount));
  }
}

TEST_F(OfflineBillTest, ServiceChargeOfTheTablesZone) {
  struct Case {
    const char* name;
    const char* tableId;
    // Three states: on, off, and no choice made, which takes the default. The rooftop charges 10 %
    // of 400, the main hall the outlet's 5 %.
    std::optional<bool> enabled;
    double charge;  // on ₹400
  } cases[] = {
      {"rooftop, switched on", "r1", true, 40},
      {"rooftop, switched off", "r1", false, 0},
      {"main hall takes the outlet's rate", "t1", true, 20},
      {"no choice recorded: the dine-in default", "t1", std::nullopt, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto order =
        offlineOrderOf("DINE_IN", std::string(c.tableId), {offlineLine("l1", "dal-makhani", "mains", 1, 400)});
    order.serviceChargeEnabled = c.enabled;
    EXPECT_EQ(totalsOf(order).totals.serviceCharge, rs(c.charge));
  }
}

TEST_F(OfflineBillTest, OfferWindowsFollowEachLinesOwnClock) {
  auto bootstrap = demo::outletJson();
  // Changes this test's own copy of the data, so the shared demo outlet keeps its original offer
  // times.
  bootstrap["offers"][0]["rule"]["when"]["from"] = "17:00";
  bootstrap["offers"][0]["rule"]["when"]["to"] = "20:00";
  // Has to outlive the loop, because totalsOf receives only a plain pointer to the model.
  const auto eveningDesserts = demo::modelOf(bootstrap);
  struct Case {
    const char* orderedAt;
    double discount;
  } cases[] = {{demo::kHappyHourIso, 24}, {demo::kLunchIso, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orderedAt);
    OfflineLine line = offlineLine("l1", "gulab-jamun", "desserts", 1, 120);
    // A dessert ordered at lunch lies outside 17:00 to 20:00 and gets no 24 off, although it is
    // billed within those hours.
    line.createdAtMs = demo::instant(c.orderedAt);
    // Billed during happy hours either way.
    EXPECT_EQ(totalsOf(offlineOrderOf("TAKEAWAY", std::nullopt, {line}), std::nullopt, eveningDesserts.get())
                  .totals.discountTotal,
              rs(c.discount));
  }
}

TEST_F(OfflineBillTest, InvalidLineGivesNoTotals) {
  const auto order = offlineOrderOf("TAKEAWAY", std::nullopt, {offlineLine("l1", "dal-makhani", "mains", 0, 240)});
  // A zero quantity makes the whole calculation fail, and the message names the line by its id.
  const auto r = offlineBillTotals(*outlet_, order, std::nullopt, demo::instant(demo::kLunchIso), zones_);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "Line l1: quantity must be > 0");
}

}  // namespace
