// Every id the demo outlet refers to exists, and every list's ids are unique:
// a dangling id here would surface as a dish without tax, a KOT without a
// printer or a table outside every zone.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo_outlet.h"

namespace pantrova::cloud::seed {
namespace {

using nlohmann::json;
using testing::demo;
using testing::demoOutlet;
using testing::idsOf;

// The texts found at a path such as "items[].comboItems[].menuItemId":
// "name[]" walks every element of a list; nulls and missing members are
// optional references and yield nothing.
void collect(const json& node, std::vector<std::string>::const_iterator step,
             std::vector<std::string>::const_iterator end, std::vector<std::string>& out) {
  if (step == end) {
    // The path is used up, so this node is the value asked for. Anything but a string is dropped
    // without a complaint.
    if (node.is_string()) out.push_back(node.get<std::string>());
    return;
  }
  // A copy, because the brackets are cut off below while the steps themselves are shared by every
  // branch of the walk.
  std::string key = *step;
  const bool each = key.size() > 2 && key.ends_with("[]");
  if (each) key.resize(key.size() - 2);
  if (!node.is_object() || !node.contains(key) || node.at(key).is_null()) return;
  const json& child = node.at(key);
  if (!each) return collect(child, step + 1, end, out);
  // Each element starts its own walk from the next step. For items[].modifierGroupIds[], two
  // dishes with 2 and 1 groups give three values; at the last step the elements are the id strings
  // themselves.
  for (const auto& element : child) collect(element, step + 1, end, out);
}

// Splits the path at its dots and walks it from the root: items[].comboItems[].menuItemId becomes
// three steps. Repeated values are kept, which the count at the end of the next test relies on.
std::vector<std::string> valuesAt(const json& root, const std::string& path) {
  std::vector<std::string> steps;
  std::stringstream stream(path);
  for (std::string step; std::getline(stream, step, '.');) steps.push_back(step);
  std::vector<std::string> out;
  collect(root, steps.begin(), steps.end(), out);
  return out;
}

// Each row pairs a path with the set of ids its values may take. Only ids that are present are
// checked, so a null reference passes. A list can also refer to itself, as printers do for their
// failover.
TEST(SeedReferences, EveryReferencedIdExists) {
  const json& outlet = demoOutlet();
  const auto outletIds = idsOf(demo().at("outlets"));
  struct Reference {
    const json* root;
    const char* path;
    std::set<std::string> targets;
  } references[] = {
      {&outlet, "items[].categoryId", idsOf(outlet.at("categories"))},
      {&outlet, "items[].taxGroupId", idsOf(outlet.at("taxGroups"))},
      {&outlet, "items[].modifierGroupIds[]", idsOf(outlet.at("modifierGroups"))},
      {&outlet, "items[].kitchenStationId", idsOf(outlet.at("stations"))},
      {&outlet, "items[].comboItems[].menuItemId", idsOf(outlet.at("items"))},
      {&outlet, "channelPrices[].menuItemId", idsOf(outlet.at("items"))},
      {&outlet, "channelPrices[].zoneId", idsOf(outlet.at("zones"))},
      {&outlet, "channelPrices[].scheduleId", idsOf(outlet.at("schedules"))},
      {&outlet, "schedules[].appliesTo.categoryIds[]", idsOf(outlet.at("categories"))},
      {&outlet, "schedules[].appliesTo.itemIds[]", idsOf(outlet.at("items"))},
      {&outlet, "offers[].rule.on.categoryIds[]", idsOf(outlet.at("categories"))},
      {&outlet, "offers[].rule.on.itemIds[]", idsOf(outlet.at("items"))},
      {&outlet, "offers[].rule.on.excludeItemIds[]", idsOf(outlet.at("items"))},
      {&outlet, "offers[].rule.giftItemId", idsOf(outlet.at("items"))},
      {&outlet, "offers[].outletIds[]", outletIds},
      {&outlet, "tables[].zoneId", idsOf(outlet.at("zones"))},
      {&outlet, "tables[].assignedWaiterId", idsOf(demo().at("staff"))},
      {&outlet, "buffetPackages[].refillItemIds[]", idsOf(outlet.at("items"))},
      {&outlet, "stations[].defaultPrinterId", idsOf(outlet.at("printers"))},
      {&outlet, "stations[].failoverPrinterId", idsOf(outlet.at("printers"))},
      {&outlet, "printers[].failoverPrinterId", idsOf(outlet.at("printers"))},
      {&outlet, "terminals[].assignedPrinterId", idsOf(outlet.at("printers"))},
      {&outlet, "customers[].earlierVisits.favouriteItemIds[]", idsOf(outlet.at("items"))},
      {&demo(), "outlets[].tenantId", idsOf(demo().at("tenants"))},
      {&demo(), "roles[].tenantId", idsOf(demo().at("tenants"))},
      {&demo(), "staff[].tenantId", idsOf(demo().at("tenants"))},
      {&demo(), "staff[].roleId", idsOf(demo().at("roles"))},
      {&demo(), "staff[].outletIds[]", outletIds},
  };
  for (const auto& reference : references) {
    SCOPED_TRACE(reference.path);
    const auto values = valuesAt(*reference.root, reference.path);
    for (const auto& id : values) EXPECT_TRUE(reference.targets.count(id)) << "unknown id " << id;
  }
  // The walker itself: a path that names nothing finds nothing, a real one finds every item.
  EXPECT_TRUE(valuesAt(outlet, "items[].noSuchMember").empty());
  // Holds only if each item has a text categoryId, since a null or missing one would leave the
  // result shorter than the item list.
  EXPECT_EQ(valuesAt(outlet, "items[].categoryId").size(), outlet.at("items").size());
}

// Gives a pointer into the records, valid only as long as they are, or nullptr when no record has
// the id.
const json* findById(const json& records, const std::string& id) {
  for (const auto& record : records) {
    if (record.at("id") == id) return &record;
  }
  return nullptr;
}

// A variant id only means something on its own dish.
TEST(SeedReferences, VariantIdsBelongToTheirDish) {
  const json& outlet = demoOutlet();
  // Channel prices and combo parts can share one list because both carry menuItemId and variantId,
  // the members read below.
  std::vector<const json*> referrers;
  for (const auto& price : outlet.at("channelPrices")) referrers.push_back(&price);
  for (const auto& item : outlet.at("items")) {
    for (const auto& part : item.at("comboItems")) referrers.push_back(&part);
  }
  // With no referrers the loop would check nothing and still pass.
  ASSERT_GT(referrers.size(), 0u);
  for (const json* referrer : referrers) {
    if (referrer->at("variantId").is_null()) continue;
    const json* dish = findById(outlet.at("items"), referrer->at("menuItemId"));
    // Has to end the test rather than just record a failure, because the dish is dereferenced
    // next.
    ASSERT_NE(dish, nullptr);
    SCOPED_TRACE(referrer->dump());
    // Only this dish's own variants are searched, so an id that exists on another dish still
    // fails.
    EXPECT_NE(findById(dish->at("variants"), referrer->at("variantId")), nullptr);
  }
}

TEST(SeedReferences, IdsAreUniqueWithinEachList) {
  const json& outlet = demoOutlet();
  std::vector<std::pair<std::string, const json*>> lists = {
      {"tenants", &demo().at("tenants")}, {"roles", &demo().at("roles")}, {"staff", &demo().at("staff")}};
  for (const char* member :
       {"terminals", "items", "categories", "modifierGroups", "taxGroups", "schedules", "offers", "zones",
        "tables", "buffetPackages", "stations", "printers", "creditAccounts", "customers"}) {
    lists.emplace_back(member, &outlet.at(member));
  }
  // Gathered across all groups and all dishes, so an id may not repeat anywhere in the outlet: two
  // dishes that each had a variant with the id "half" would fail.
  std::vector<const json*> modifiers, variants;
  for (const auto& group : outlet.at("modifierGroups")) {
    for (const auto& m : group.at("modifiers")) modifiers.push_back(&m);
  }
  for (const auto& item : outlet.at("items")) {
    for (const auto& v : item.at("variants")) variants.push_back(&v);
  }
  for (const auto& [name, records] : lists) {
    SCOPED_TRACE(name);
    // An empty list would pass the comparison below as 0 == 0.
    ASSERT_FALSE(records->empty());
    // idsOf gives a set, in which repeats collapse: the ids a, b, a leave 2 against 3 records.
    EXPECT_EQ(idsOf(*records).size(), records->size());
  }
  for (const auto& [name, records] : {std::pair{"modifiers", &modifiers}, std::pair{"variants", &variants}}) {
    SCOPED_TRACE(name);
    std::set<std::string> ids;
    // These are vectors of pointers gathered from many parents, not one JSON list, so the set of
    // ids is built here instead of by idsOf.
    for (const json* r : *records) ids.insert(r->at("id").get<std::string>());
    EXPECT_EQ(ids.size(), records->size());
  }
  std::set<std::string> tableCodes, shortcodes;
  // insert() reports false for a text already in the set, so the failure falls on the repeat. The
  // member must be present on each record, as at() throws otherwise.
  for (const auto& table : outlet.at("tables")) EXPECT_TRUE(tableCodes.insert(table.at("tableCode")).second);
  for (const auto& item : outlet.at("items")) EXPECT_TRUE(shortcodes.insert(item.at("shortcode")).second);
}

}  // namespace
}  // namespace pantrova::cloud::seed
