// The engine loads the demo outlet as the service serves it, and prices
// sample carts from it: each case leans on another part of the menu data
// (tax groups, zones, channel prices, schedules, offers, weighed dishes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo_outlet.h"
#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"

namespace pantrova::cloud::seed {
namespace {

using nlohmann::json;

// Loads the demo outlet into the engine once and lets the tests price carts against that one
// model. The model is held as const and the time is passed in with each call, so the cases do not
// depend on each other's order or on the clock of the machine.
class SeedEngine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The bootstrap is turned into text because the engine's loader takes JSON text; the document
    // thus passes through its parser as well as its model building.
    auto loaded = engine::loadOutletModelJson(testing::demoBootstrap().dump());
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    model_ = loaded.value();
  }
  // Lets go of the model when the suite ends, not at the destruction of static objects at program
  // exit.
  static void TearDownTestSuite() { model_.reset(); }

  // Wraps the draft and the time into one JSON request and returns the parsed answer. A status
  // other than Ok is recorded as a failure with the engine's own text, and the text is parsed in
  // either case.
  static json totals(const json& draft, const std::string& now) {
    const json input = {{"draft", draft}, {"now", now}};
    const engine::Outcome outcome = engine::orderTotalsJson(*model_, input.dump(), zones_);
    EXPECT_EQ(outcome.status, engine::Outcome::Status::Ok) << outcome.json;
    return json::parse(outcome.json);
  }

  static inline std::shared_ptr<const engine::OutletModel> model_;
  static inline engine::SystemTimeZones zones_;
};

// Borrows its ids as plain pointers, so the strings have to live until draftOf has copied them
// into the draft. The quantity is fractional for weighed dishes: 0.35 is 350 grams.
struct Line {
  const char* menuItemId;
  const char* variantId;  // or nullptr
  double quantity;
};

// Builds the order the engine prices. A null table, coupon or variant is left out of the JSON
// altogether instead of being sent as null.
json draftOf(const char* orderType, const char* tableId, const std::vector<Line>& lines, const char* coupon) {
  json draft = {{"orderType", orderType}, {"lines", json::array()}};
  if (tableId) draft["tableId"] = tableId;
  if (coupon) draft["couponCode"] = coupon;
  int key = 0;
  // Each line gets its own key, line-1, line-2 and so on, so two lines of the same dish stay
  // apart.
  for (const auto& line : lines) {
    json cartLine = {{"key", "line-" + std::to_string(++key)},
                     {"menuItemId", line.menuItemId},
                     {"quantity", line.quantity},
                     {"modifierIds", json::array()}};
    if (line.variantId) cartLine["variantId"] = line.variantId;
    draft["lines"].push_back(cartLine);
  }
  return draft;
}

// Outlet clock in Pune (UTC+05:30). 2026-12-21 is a Monday, 2026-12-22 a Tuesday.
constexpr const char* kMondayEvening = "2026-12-21T14:30:00Z";    // 20:00
constexpr const char* kMondayHappyHour = "2026-12-21T12:00:00Z";  // 17:30
constexpr const char* kMondayLunch = "2026-12-21T07:30:00Z";      // 13:00
constexpr const char* kTuesdayEvening = "2026-12-22T14:30:00Z";   // 20:00

// The figures follow one path: lines, less discount, plus service charge and packaging, then tax,
// then rounding to whole rupees. Rooftop: 320 + 32 = 352, 2.5 % twice is 17.6, 369.6 rounds up by
// 0.4 to 370. Takeaway: packaging is taxed as well, so 750 + 35 = 785 becomes 824.25 and then 824.
// KESAR10: 960 - 96 = 864 is taxed, giving 907.2 and then 907.
TEST_F(SeedEngine, PricesSampleCartsFromTheDemoMenu) {
  // Rows differ in as little as possible, so that a failure points at one rule. The two bar rows
  // hold the same round at two times; paneer tikka at 320 returns with the rooftop table, the
  // express counter at 300, and on a Tuesday with 64 off. Tax inside the price leaves the total
  // alone: water at 80 contains 80 - 80 / 1.18 = 12.20, shown as 6.1 twice.
  struct Case {
    const char* name;
    const char* orderType;
    const char* tableId;
    std::vector<Line> lines;
    // Upper and lower case are both used among the rows: "kesar10" has to find the same offer as
    // "KESAR10".
    const char* coupon;
    const char* now;
    // Members not listed here are not compared, so a row names just the figures its rule affects.
    json expected;  // members of the order totals that must match
  } cases[] = {
      {"food at 5 % GST on top, main dining has no service charge",
       "DINE_IN",
       "table-t1",
       {{"item-paneer-tikka", nullptr, 2}, {"item-butter-naan", nullptr, 2}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 760}, {"cgst", 19}, {"sgst", 19}, {"serviceCharge", 0}, {"grandTotal", 798}}},
      {"half plate at its variant price",
       "DINE_IN",
       "table-t1",
       {{"item-dal-makhani", "var-dal-makhani-half", 1}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 160}, {"cgst", 4}, {"grandTotal", 168}}},
      {"rooftop adds 10 % service charge with GST on it",
       "DINE_IN",
       "table-r1",
       {{"item-paneer-tikka", nullptr, 1}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 320},
        {"serviceCharge", 32},
        {"cgst", 8.8},
        {"sgst", 8.8},
        {"roundOff", 0.4},
        {"grandTotal", 370}}},
      {"takeaway prices and packaging",
       "TAKEAWAY",
       nullptr,
       {{"item-paneer-tikka", nullptr, 1}, {"item-butter-chicken", "var-butter-chicken-full", 1}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 750}, {"packaging", 35}, {"serviceCharge", 0}, {"grandTotal", 824}}},
      {"express counter table takes takeaway prices",
       "DINE_IN",
       "table-e1",
       {{"item-paneer-tikka", nullptr, 1}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 300}, {"packaging", 0}, {"grandTotal", 315}}},
      {"bar at happy hour: beer at its happy-hour price, whisky 25 % off, liquor VAT",
       "DINE_IN",
       "table-b1",
       {{"item-lager-pint", nullptr, 2}, {"item-reserve-whisky", "var-reserve-whisky-60-ml", 1}},
       nullptr,
       kMondayHappyHour,
       {{"subtotal", 713}, {"vat", 35.65}, {"cgst", 0}, {"grandTotal", 749}}},
      {"the same round after happy hour",
       "DINE_IN",
       "table-b1",
       {{"item-lager-pint", nullptr, 2}, {"item-reserve-whisky", "var-reserve-whisky-60-ml", 1}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 940}, {"vat", 47}, {"grandTotal", 987}}},
      {"packaged water with 18 % GST inside its price",
       "DINE_IN",
       "table-t1",
       {{"item-mineral-water", nullptr, 2}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 80}, {"cgst", 6.1}, {"sgst", 6.1}, {"grandTotal", 80}}},
      {"weighed pomfret by the kilo",
       "DINE_IN",
       "table-t1",
       {{"item-tandoori-pomfret", nullptr, 0.35}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 630}, {"cgst", 15.75}, {"roundOff", 0.5}, {"grandTotal", 662}}},
      {"combo at its weekday lunch price",
       "DINE_IN",
       "table-t1",
       {{"item-executive-combo", nullptr, 1}},
       nullptr,
       kMondayLunch,
       {{"subtotal", 349}, {"grandTotal", 366}}},
      {"code KESAR10 takes 10 % off the bill",
       "DINE_IN",
       "table-t1",
       {{"item-butter-chicken", "var-butter-chicken-full", 2}},
       "kesar10",
       kMondayEvening,
       {{"subtotal", 960}, {"discount", 96}, {"cgst", 21.6}, {"grandTotal", 907}}},
      {"code KESAR10 below its minimum bill",
       "DINE_IN",
       "table-t1",
       {{"item-paneer-tikka", nullptr, 1}},
       "KESAR10",
       kMondayEvening,
       {{"subtotal", 320}, {"discount", 0}, {"grandTotal", 336}}},
      {"tandoor starters 20 % off on Tuesdays",
       "DINE_IN",
       "table-t1",
       {{"item-paneer-tikka", nullptr, 1}},
       nullptr,
       kTuesdayEvening,
       {{"subtotal", 320}, {"discount", 64}, {"grandTotal", 269}}},
      {"two desserts for the bundle price",
       "DINE_IN",
       "table-t1",
       {{"item-rasmalai", nullptr, 1}, {"item-kulfi-falooda", nullptr, 1}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 330}, {"discount", 81}, {"grandTotal", 261}}},
      {"mocktails: buy one, get one at happy hour",
       "DINE_IN",
       "table-t1",
       {{"item-virgin-mojito", nullptr, 2}},
       nullptr,
       kMondayHappyHour,
       {{"subtotal", 440}, {"discount", 220}, {"grandTotal", 231}}},
      {"a free dessert on a bill above 1,500 rupees",
       "DINE_IN",
       "table-t1",
       {{"item-butter-chicken", "var-butter-chicken-full", 3}, {"item-gulab-jamun", nullptr, 1}},
       nullptr,
       kMondayEvening,
       {{"subtotal", 1560}, {"discount", 120}, {"grandTotal", 1512}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json result = totals(draftOf(c.orderType, c.tableId, c.lines, c.coupon), c.now);
    // A missing member ends the test through ASSERT, as at() on the next line would throw.
    for (const auto& [member, value] : c.expected.items()) {
      ASSERT_TRUE(result.contains(member)) << member;
      // The tolerance absorbs binary fractions but is a tenth of a paisa, so an amount that is one
      // paisa off still fails.
      EXPECT_NEAR(result.at(member).get<double>(), value.get<double>(), 0.001)
          << member << " in " << result.dump();
    }
  }
}

// A code that does not apply is no error for the request: totals() still expects the status Ok,
// and the reason comes back in couponError beside the ordinary totals.
TEST_F(SeedEngine, CodeWithoutAQualifyingBillIsExplained) {
  const json result =
      totals(draftOf("DINE_IN", "table-t1", {{"item-paneer-tikka", nullptr, 1}}, "KESAR10"), kMondayEvening);
  // The cart comes to 320, so the text has to name the 800 - 320 = 480 rupees still missing.
  // Looking for the number alone leaves the wording free.
  ASSERT_TRUE(result.at("couponError").is_string()) << result.dump();
  // The minimum bill of the code is 800 rupees.
  EXPECT_NE(result.at("couponError").get<std::string>().find("480"), std::string::npos) << result.dump();
}

// Every dish, in every variant, comes out at a price above zero, except the
// open-price dish, whose price the cashier types.
TEST_F(SeedEngine, EveryDishHasAPrice) {
  for (const auto& item : testing::demoOutlet().at("items")) {
    std::vector<std::string> variants;
    for (const auto& v : item.at("variants")) variants.push_back(v.at("id"));
    // A dish without variants still has to be priced once; the empty text stands for "no variant"
    // and becomes a null pointer in the draft.
    if (variants.empty()) variants.push_back("");
    for (const auto& variant : variants) {
      // A named copy, because the draft line takes c_str() from it and the text has to stay alive
      // until the draft is built.
      const std::string id = item.at("id");
      SCOPED_TRACE(id + " " + variant);
      const json draft = draftOf("DINE_IN", "table-t1",
                                 {{id.c_str(), variant.empty() ? nullptr : variant.c_str(), 1}}, nullptr);
      const double subtotal = totals(draft, kMondayEvening).at("subtotal").get<double>();
      // The draft carries no typed price, so an open-price dish comes to exactly zero. A value
      // above zero would mean that the menu gives it a price after all.
      if (item.at("isOpenPrice").get<bool>()) {
        EXPECT_EQ(subtotal, 0);
      } else {
        EXPECT_GT(subtotal, 0);
      }
    }
  }
}

}  // namespace
}  // namespace pantrova::cloud::seed
