// How a KOT's lines are shared out among the kitchen stations' tickets:
// a combo as its parts, each on its own dish's station.
#include "printing/kot_document.h"

#include <gtest/gtest.h>

namespace pantrova::cloud::printing {
namespace {

using nlohmann::json;

// The thali sits on the grill and has three parts: naan on the grill, lassi on the bar and a salad
// with a null station, which has to fall back to the combo's own. partQuantity reaches the naan
// alone, so a null there tests a part without a quantity.
json comboOutlet(json partQuantity) {
  const auto dish = [](const char* id, const char* name, json station) {
    return json{{"id", id}, {"name", name}, {"kitchenStationId", station}};
  };
  return {{"stations", {{{"id", "grill"}, {"name", "Grill"}}, {{"id", "bar"}, {"name", "Bar"}}}},
          {"items",
           {dish("naan", "Naan", "grill"), dish("lassi", "Lassi", "bar"), dish("salad", "Salad", nullptr),
            {{"id", "thali"},
             {"name", "Thali"},
             {"kitchenStationId", "grill"},
             {"isCombo", true},
             {"comboItems",
              {{{"menuItemId", "naan"}, {"quantity", partQuantity}},
               {{"menuItemId", "lassi"}, {"quantity", 1}},
               {{"menuItemId", "salad"}, {"quantity", 1}}}}}}}};
}

TEST(KotTicketsTest, AComboGoesOutAsItsPartsOnTheirStations) {
  struct Case {
    const char* name;
    double lineQuantity;
    json partQuantity;
    // Line quantity times part quantity: 2 x 2 gives 4, and a null part counts as 1, so 3 x 1
    // gives 3.
    double naanQuantity;
  } cases[] = {
      {"whole numbers", 2, 2, 4},
      {"a weighed share", 1.5, 1, 1.5},
      {"rounded to three decimals, halves upwards", 0.333, 1.5, 0.5},  // 0.4995
      {"a part without a quantity counts once", 3, nullptr, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json line = {{"id", "line-1"}, {"menuItemId", "thali"}, {"itemNameSnapshot", "Thali"},
                       {"quantity", c.lineQuantity}, {"kotId", "kot-1"}, {"status", "ACTIVE"}};
    // The second line orders a lassi by itself on the same KOT. It meets the combo's lassi at the
    // bar, and the two must stay separate entries. It has no status, so a line without one has to
    // be printed too.
    const json order = {{"items", {line, {{"id", "line-2"}, {"menuItemId", "lassi"}, {"itemNameSnapshot", "Lassi"},
                                          {"quantity", 1}, {"kotId", "kot-1"}}}}};
    const auto tickets = kotTickets(comboOutlet(c.partQuantity), order, {{"id", "kot-1"}});
    // Stops here on a wrong count, because the checks below index both tickets.
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[0].station["id"], "grill");
    ASSERT_EQ(tickets[0].items.size(), 2u) << "the naan, and the salad on the combo's own station";
    EXPECT_EQ(tickets[0].items[0]["itemNameSnapshot"], "Naan [Thali]");
    // Compared exactly, so an unrounded 0.4995 would fail against 0.5.
    EXPECT_EQ(tickets[0].items[0]["quantity"], c.naanQuantity);
    EXPECT_EQ(tickets[0].items[1]["itemNameSnapshot"], "Salad [Thali]");
    EXPECT_EQ(tickets[1].station["id"], "bar");
    ASSERT_EQ(tickets[1].items.size(), 2u);
    EXPECT_EQ(tickets[1].items[0]["itemNameSnapshot"], "Lassi [Thali]");
    EXPECT_EQ(tickets[1].items[1]["itemNameSnapshot"], "Lassi") << "a plain line stays as it is";
  }
}

}  // namespace
}  // namespace pantrova::cloud::printing
