// What the demo outlet is there to show: each feature of the counter finds
// at least one record to work on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "demo_outlet.h"

namespace pantrova::cloud::seed {
namespace {

using nlohmann::json;
using testing::demoOutlet;

std::size_t countWhere(const json& records, const std::function<bool(const json&)>& test) {
  std::size_t n = 0;
  for (const auto& r : records) n += test(r) ? 1 : 0;
  return n;
}

// Records where the key is absent, null or not a string are passed over, and repeated values count
// once.
std::set<std::string> distinct(const json& records, const char* key) {
  std::set<std::string> values;
  for (const auto& r : records) {
    if (r.contains(key) && r.at(key).is_string()) values.insert(r.at(key).get<std::string>());
  }
  return values;
}

// The reference points into the demo document, which lives until the program ends, so callers may
// keep it. An unknown id throws, so a dish that names a tax group the outlet lacks fails the test
// instead of going uncounted.
const json& taxGroup(const std::string& id) {
  for (const auto& g : demoOutlet().at("taxGroups")) {
    if (g.at("id") == id) return g;
  }
  throw std::out_of_range(id);
}

// A test on one member of a record: has("dietaryType", "VEG").
std::function<bool(const json&)> has(const char* key, json value) {
  // The value is copied but the key is kept as a pointer, so pass a string literal or something
  // that outlives the returned test. at() throws when a record lacks the member, so a missing flag
  // is an error and not a mismatch.
  return [key, value](const json& record) { return record.at(key) == value; };
}

TEST(SeedContent, TheDemoOutletShowsEveryFeature) {
  const json& o = demoOutlet();
  const json& items = o.at("items");
  const auto taxedAs = [](const char* taxType) {
    // Captures taxType by value, because the outer call has returned by the time the inner test
    // runs.
    return [taxType](const json& item) { return taxGroup(item.at("taxGroupId")).at("taxType") == taxType; };
  };
  const auto halfAndFull = [](const json& item) {
    // The names must be exactly these two, in any order: a dish with a third named size does not
    // count.
    return distinct(item.at("variants"), "name") == std::set<std::string>{"Full", "Half"};
  };
  const auto combo = [](const json& item) {
    return item.at("isCombo") == true && item.at("comboItems").size() > 1;
  };
  const auto warnsOfAllergy = [](const json& group) {
    return countWhere(group.at("modifiers"), has("isAllergyWarning", true)) > 0;
  };
  // A size to choose and a side that must be chosen, one of them only.
  const auto mandatorySingleChoice = [&](const json& item) {
    for (const auto& group : o.at("modifierGroups")) {
      // A dish lists only the ids of its modifier groups; whether a choice is mandatory is held by
      // the outlet's groups, so each group is looked up in the dish's list.
      const bool ofItem = std::find(item.at("modifierGroupIds").begin(), item.at("modifierGroupIds").end(),
                                    group.at("id")) != item.at("modifierGroupIds").end();
      if (ofItem && group.at("isMandatory") == true && group.at("maxSelect") == 1) return true;
    }
    return false;
  };
  const auto regular = [](const json& customer) {
    // Checks for earlierVisits first, since a customer may lack it and at() would then throw; the
    // && stops before that.
    return customer.contains("earlierVisits") && customer.at("earlierVisits").at("visits").get<int>() > 0 &&
           !customer.at("earlierVisits").at("favouriteItemIds").empty() && customer.at("tier").is_string() &&
           customer.at("points").get<int>() > 0 && customer.at("allergies").is_string();
  };
  const auto barHappyHour = [](const json& schedule) {
    // The braces build a JSON array with one element, so the schedule must cover the bar category
    // and no other.
    return schedule.at("discountPct").get<double>() > 0 &&
           schedule.at("appliesTo").at("categoryIds") == json{"cat-bar"};
  };
  const auto chargesService = [](const json& zone) { return !zone.at("serviceChargePct").is_null(); };
  // The counts are taken while the table is built, and the loop below only compares them. Equal
  // bounds demand an exact number, as with the 20 tables; 99 merely leaves the upper end open for
  // a small outlet.
  struct Feature {
    const char* what;
    std::size_t found;
    std::size_t atLeast;
    std::size_t atMost;
  } features[] = {
      {"dishes", items.size(), 55, 70},
      {"categories", o.at("categories").size(), 8, 8},
      {"tables", o.at("tables").size(), 20, 20},
      {"veg dishes", countWhere(items, has("dietaryType", "VEG")), 1, 99},
      {"non-veg dishes", countWhere(items, has("dietaryType", "NON_VEG")), 1, 99},
      {"egg dishes", countWhere(items, has("dietaryType", "EGG")), 1, 99},
      {"half/full dishes", countWhere(items, halfAndFull), 3, 99},
      {"combos", countWhere(items, combo), 1, 99},
      {"half/full dishes with a mandatory single choice",
       countWhere(items, [&](const json& item) { return halfAndFull(item) && mandatorySingleChoice(item); }), 1, 99},
      {"dishes with a regional name", countWhere(items, [](const json& item) { return item.at("regionalName").is_string(); }),
       5, 99},
      {"open-price dishes", countWhere(items, has("isOpenPrice", true)), 1, 99},
      {"weighed dishes", countWhere(items, has("isWeighable", true)), 1, 99},
      {"modifier groups with allergy warnings", countWhere(o.at("modifierGroups"), warnsOfAllergy), 1, 99},
      {"food at GST 5 % on top", countWhere(items, has("taxGroupId", "tax-gst-5")), 40, 99},
      {"items with GST 18 % included", countWhere(items, taxedAs("GST_INCLUSIVE")), 2, 6},
      {"bar items under liquor VAT", countWhere(items, taxedAs("STATE_LIQUOR_VAT")), 5, 99},
      {"takeaway prices", countWhere(o.at("channelPrices"), has("channel", "TAKEAWAY")), 5, 99},
      {"happy hour on the bar", countWhere(o.at("schedules"), barHappyHour), 1, 1},
      {"zones with service charge", countWhere(o.at("zones"), chargesService), 1, 1},
      {"zones at takeaway prices", countWhere(o.at("zones"), has("defaultPriceChannel", "TAKEAWAY")), 1, 1},
      {"offer kinds", distinct(o.at("offers"), "kind").size(), 5, 5},
      {"offers with a code",
       countWhere(o.at("offers"), [](const json& f) { return f.at("code").is_string(); }), 1, 1},
      {"dues accounts", o.at("creditAccounts").size(), 2, 2},
      {"customers", o.at("customers").size(), 3, 10},
      {"regulars with earlier visits, favourites and an allergy", countWhere(o.at("customers"), regular), 1, 99},
      {"print agents", countWhere(o.at("terminals"), has("isPrintAgent", true)), 1, 1},
  };
  for (const auto& f : features) {
    SCOPED_TRACE(f.what);
    EXPECT_GE(f.found, f.atLeast);
    EXPECT_LE(f.found, f.atMost);
  }
  // The row for food counts dishes by the group's id alone. This confirms what the id stands for:
  // tax added on top, with the two halves making 5 together, for example 2.5 + 2.5.
  const json& food = taxGroup("tax-gst-5");
  EXPECT_EQ(food.at("taxType"), "GST_EXCLUSIVE");
  EXPECT_EQ(food.at("cgstPct").get<double>() + food.at("sgstPct").get<double>(), 5);
}

// Stations print on virtual printers on this machine: 9100 bills, 9101-9103 the kitchen and the bar.
TEST(SeedContent, PrintersAimAtLocalVirtualPrinters) {
  const json& o = demoOutlet();
  std::set<int> ports;
  for (const auto& p : o.at("printers")) {
    SCOPED_TRACE(p.at("id").get<std::string>());
    EXPECT_EQ(p.at("connectionType"), "LAN_TCP");
    EXPECT_EQ(p.at("ipAddress"), "127.0.0.1");
    ports.insert(p.at("port").get<int>());
  }
  // Compares whole sets, so a missing port fails as much as an unexpected one.
  EXPECT_EQ(ports, (std::set<int>{9100, 9101, 9102, 9103}));
  EXPECT_EQ(countWhere(o.at("printers"), has("isDefaultBill", true)), 1u);
  EXPECT_EQ(o.at("stations").size(), 3u);
  for (const auto& s : o.at("stations")) {
    SCOPED_TRACE(s.at("id").get<std::string>());
    // A failover equal to the default would send the ticket back to the very printer that is out
    // of use.
    EXPECT_NE(s.at("defaultPrinterId"), s.at("failoverPrinterId"));
  }
}

}  // namespace
}  // namespace pantrova::cloud::seed
