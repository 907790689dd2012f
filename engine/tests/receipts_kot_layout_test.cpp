/*
 * Checks what kotLayout makes of a kitchen ticket by turning each printed line into a short
 * string, so that a whole block compares at once. The fixture holds one ticket and its settings; a
 * test changes them and lays the ticket out anew. The first divider splits the output: itemLines
 * reads what lies between it and the next one, while the title test reads what comes before it.
 * The expected texts depend on the paper: 32 characters a line at 58 mm, 16 there in large type,
 * and 48 at 80 mm.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pantrova/engine/native/system_time_zones.h"
#include "pantrova/engine/receipts/kot_layout.h"

using namespace pantrova::engine;
using namespace pantrova::engine::receipts;

namespace {

// "<align><flags>|text": L/C/R, then b(old) L(arge) r(egional).
std::string shown(const PrintLine& line) {
  // An alignment that is neither Left nor Center comes out as R. The flags follow in a fixed
  // order, so a centred, bold and large line starts with CbL.
  std::string out(1, line.align == Align::Left ? 'L' : line.align == Align::Center ? 'C' : 'R');
  if (line.bold) out += 'b';
  if (line.large) out += 'L';
  if (line.regional) out += 'r';
  return out + "|" + line.text;
}

// Items made without a course share course 1, so no separator comes between them.
KotItem item(const char* name, std::int64_t course = 1) {
  KotItem i;
  i.name = name;
  i.courseNumber = course;
  return i;
}

// GoogleTest builds a new fixture for each TEST_F, so changes to kot and settings last through the
// steps of one test but don't reach the next.
struct KotFixture : ::testing::Test {
  KotPrintData kot;
  ReceiptTemplate settings;

  KotFixture() {
    kot.stationName = "Tandoor";
    kot.kotNumber = "42";
    kot.orderType = "Dine-In";
  }

  // The lines between the header's divider and the closing divider.
  std::vector<std::string> itemLines(int paperWidthMm = 58) const {
    const SystemTimeZones zones;
    const auto lines = kotLayout(kot, settings, {paperWidthMm, CutMode::None, false}, zones).lines;
    std::vector<std::string> out;
    bool inItems = false;
    // The first divider switches collecting on and the second ends it; neither is collected.
    // Without a divider the result is empty.
    for (const auto& line : lines) {
      if (line.divider) {
        if (inItems) break;
        inItems = true;
      } else if (inItems) {
        out.push_back(shown(line));
      }
    }
    return out;
  }
};

TEST_F(KotFixture, CourseChangesGetASeparatorButNeverTheFirstItem) {
  // An item's course is compared with that of the item before it, not with the highest so far:
  // going from 4 back to 2 prints a separator again. Soup opens with course 2 and still gets none.
  kot.items = {item("Soup", 2), item("Tikka", 2), item("Biryani", 3), item("Kulfi", 4), item("Papad", 2)};
  EXPECT_EQ(itemLines(), (std::vector<std::string>{
                             "Lb|1 x Soup",
                             "Lb|1 x Tikka",
                             "Cb|--- Course 3 ---",
                             "Lb|1 x Biryani",
                             "Cb|--- Course 4 ---",
                             "Lb|1 x Kulfi",
                             "Cb|--- Course 2 ---",
                             "Lb|1 x Papad",
                         }));
}

TEST_F(KotFixture, ItemLineFollowsBigModeAndPrice) {
  KotItem tikka = item("Paneer Tikka Angara Special");
  tikka.quantity = MilliQty::units(2);
  tikka.variantName = "Full";
  tikka.cancelled = true;
  struct Case {
    const char* name;
    bool big, showPrice, hasPrice;
    std::vector<std::string> lines;
  } cases[] = {
      {"normal, no price", false, false, true, {"Lb|CANCEL 2 x Paneer Tikka Angara", "Lb|Special (Full)"}},
      {"normal with price",
       false,
       true,
       true,
       {"Lb|CANCEL 2 x Paneer Tikka", "Lb|Angara Special (Full)     640.00"}},
      {"price shown but none given",
       false,
       true,
       false,
       {"Lb|CANCEL 2 x Paneer Tikka Angara", "Lb|Special (Full)"}},
      {"big, no price",
       true,
       false,
       true,
       {"LbL|CANCEL 2 x", "LbL|Paneer Tikka", "LbL|Angara Special", "LbL|(Full)"}},
      {"big with price, text kept whole",
       true,
       true,
       true,
       {"LbL|CANCEL 2 x Paneer Tikka Angara Special (Full)", "L|                          640.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings and the price are set on each pass, so no case inherits them from the one
    // before.
    settings.kotLargeFont = c.big;
    settings.kotShowPrice = c.showPrice;
    tikka.price = c.hasPrice ? std::optional(Paise::of(64000)) : std::nullopt;
    kot.items = {tikka};
    EXPECT_EQ(itemLines(), c.lines);
  }
}

TEST_F(KotFixture, ItemDetailsBelowTheItem) {
  KotItem dal = item("Dal Tadka");
  dal.regionalName = "\u0926\u093E\u0932 \u0924\u0921\u093C\u0915\u093E";
  dal.modifiers = {"No onion", "Extra ghee"};
  dal.instructions = "Less spicy";
  dal.seatNumber = "3";
  dal.allergy = true;
  dal.allergens = {"Peanuts", "Dairy"};
  KotItem naan = item("Butter Naan");
  naan.allergy = true;
  kot.items = {dal, naan};
  // Listed allergens print in capitals; an allergy flag without a list prints SEE NOTES instead.
  const std::vector<std::string> details = {"L|   + No onion",
                                            "L|   + Extra ghee",
                                            "L|   * Less spicy",
                                            "L|   Seat 3",
                                            "Lb|   !! ALLERGY: PEANUTS, DAIRY",
                                            "Lb|1 x Butter Naan",
                                            "Lb|   !! ALLERGY: SEE NOTES"};
  std::vector<std::string> expected = {"Lb|1 x Dal Tadka"};
  expected.insert(expected.end(), details.begin(), details.end());
  EXPECT_EQ(itemLines(), expected);

  settings.kotRegionalNames = true;
  // The regional name goes right under its item and moves the later lines down by one. Butter Naan
  // has none and gains no line.
  expected.insert(expected.begin() + 1, "Lr|" + dal.regionalName);
  EXPECT_EQ(itemLines(), expected);

  settings.kotLargeFont = true;
  // Large type reaches only the item and regional names; the details keep their size. Butter Naan
  // is at index 7 since the insertion above.
  expected[0] = "LbL|1 x Dal Tadka";
  expected[1] = "LLr|" + dal.regionalName;
  expected[7] = "LbL|1 x Butter Naan";
  EXPECT_EQ(itemLines(), expected);
}

TEST_F(KotFixture, TitleNamesTheStationAndTheKindOfTicket) {
  const SystemTimeZones zones;
  auto title = [&] {
    std::vector<std::string> out;
    for (const auto& line : kotLayout(kot, settings, {80, CutMode::None, false}, zones).lines) {
      if (line.divider) break;
      out.push_back(shown(line));
    }
    return out;
  };
  // The expected 21:05 is 15:35 UTC plus five and a half hours.
  kot.firedAtMs = 1735140900000;  // 2024-12-25T15:35:00Z
  kot.pax = 4;
  kot.orderNumber = "1043";
  kot.tableCode = "T4";
  kot.tokenNumber = "17";
  EXPECT_EQ(title(), (std::vector<std::string>{
                         "CbL|TANDOOR",
                         "CbL|KOT 42",
                         "Lb|Dine-In | Table T4",
                         "LbL|TOKEN 17",
                         "L|Order 1043                                 Pax 4",
                         "L|                                25-12-2024 21:05",
                     }));
  // Order, table and time stay from the first step. A blank station falls back to KITCHEN, an
  // empty token drops its line, and a pax of 0 leaves the order line without right-hand text or
  // padding.
  kot.stationName = " ";
  kot.cancelled = kot.nc = kot.reprint = true;
  kot.waiterName = "Ravi";
  kot.pax = 0;
  kot.tokenNumber = "";
  EXPECT_EQ(title(), (std::vector<std::string>{
                         "CbL|KITCHEN",
                         "CbL|KOT 42",
                         "CbL|** CANCELLED **",
                         "Cb|** NC KOT (No Charge) **",
                         "Cb|** REPRINT **",
                         "Lb|Dine-In | Table T4",
                         "L|Order 1043",
                         "L|Captain: Ravi                   25-12-2024 21:05",
                     }));
}

}  // namespace
