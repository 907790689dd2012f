// POST /orders/{id}/bill over real HTTP: every split mode and its refusals.
#include <gtest/gtest.h>

#include "billing/order_fixture.h"
#include "support/devanagari_text.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// Each test bills its own fresh order over HTTP, then reads the bills back from the response. The
// helpers below cover what the tests share: itemIds supplies the ids a BY_ITEMS split needs, and
// sumOf checks that amounts divided between bills still add up.
class BillTest : public SharedCloud {};

// Ids come back in the order the items stand on the order, so ids[0] is taken as the first line a
// test put in. The BY_ITEMS tests depend on that to know which dish lands in which group.
std::vector<std::string> itemIds(const json& order) {
  std::vector<std::string> ids;
  for (const auto& item : order.at("items")) ids.push_back(idOf(item));
  return ids;
}

// at() throws when a bill lacks the key, so a missing field fails the test instead of counting as
// zero.
double sumOf(const std::vector<json>& invoices, const char* key) {
  double sum = 0;
  for (const auto& invoice : invoices) sum += invoice.at(key).get<double>();
  return sum;
}

TEST_F(BillTest, EverySplitModeBillsEveryItemOnce) {
  // One row per split mode. The labels are listed in the order the bills must come back, and their
  // number is also the number of bills expected.
  struct Case {
    const char* table;
    // Only the BY_SEAT row fills in the third value of a line: 1 and 2 come out as SEAT_1 and
    // SEAT_2, while the lager, which has none, goes to SHARED.
    std::vector<Line> lines;
    // A function rather than plain JSON, because a BY_ITEMS split names item ids that are known
    // only once the order has been opened.
    std::function<json(const json& order)> split;
    std::vector<std::string> labels;
  } cases[] = {
      {"table-r1", {{kShorba, 2}, {kKebab}}, [](const json&) { return json{{"mode", "FULL"}}; }, {"FULL"}},
      {"table-r2", {{kShorba, 2}, {kLager}}, [](const json&) { return json{{"mode", "EQUAL"}, {"equalParts", 3}}; },
       {"EQUAL_SPLIT"}},
      {"table-r3", {{kShorba, 1, 1}, {kKebab, 1, 2}, {kLager}}, [](const json&) { return json{{"mode", "BY_SEAT"}}; },
       {"SEAT_1", "SEAT_2", "SHARED"}},
      {"table-r4", {{kShorba}, {kKebab}, {kPaneerTikka}},
       [](const json& order) {
         // Group A takes the first and third items and Group B the second, so a split that merely
         // cut the list in two would not pass.
         const auto ids = itemIds(order);
         return json{{"mode", "BY_ITEMS"},
                     {"groups", {{{"label", "Group A"}, {"itemIds", {ids[0], ids[2]}}},
                                 {{"label", "Group B"}, {"itemIds", {ids[1]}}}}}};
       },
       {"Group A", "Group B"}},
      {"table-r5", {{kShorba}, {kLager, 2}}, [](const json&) { return json{{"mode", "FOOD_LIQUOR"}}; },
       {"FOOD", "LIQUOR"}},
  };
  SignedInTerminal cashier(cloud());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labels.front());
    const json order = openTableOrder(cashier, c.table, c.lines);
    const json billed = billOrder(cashier, order, c.split(order));
    const auto invoices = liveInvoices(billed);
    // Fatal, because the loop below indexes c.labels by the bill's position.
    ASSERT_EQ(invoices.size(), c.labels.size());
    for (std::size_t i = 0; i < invoices.size(); ++i) {
      EXPECT_EQ(invoices[i]["splitGroupLabel"], c.labels[i]);
      EXPECT_EQ(invoices[i]["status"], "OPEN");
      // Nothing has been paid yet, so the whole total is still due.
      EXPECT_EQ(invoices[i]["balanceDue"], invoices[i]["grandTotal"]);
      // Billing itself counts as the first print; a later reprint takes the count to 2.
      EXPECT_EQ(invoices[i]["printedCount"], 1);
    }
    // Every item on exactly one bill; the bills share out the order's items.
    for (const auto& item : billed["items"]) EXPECT_TRUE(item["invoiceId"].is_string()) << item.dump();
    // Subtotals are compared before tax. For table-r5 that is ₹180 of food plus two lagers at
    // ₹260, so 180 + 520 must equal the order's ₹700.
    EXPECT_DOUBLE_EQ(sumOf(invoices, "subtotal"), order["totals"]["itemsGross"].get<double>());
    EXPECT_EQ(billed["status"], "BILLED");
    EXPECT_GT(billed["version"].get<int>(), order["version"].get<int>());
    // EQUAL passes through here too: it yields one bill carrying the order's full total, not one
    // bill per person.
    if (c.labels.size() == 1) {
      EXPECT_EQ(invoices[0]["grandTotal"], order["totals"]["grandTotal"]);  // a FULL bill is the order's own totals
    }
  }
}

TEST_F(BillTest, AnEqualSplitIsOneBillWhoseLastShareTakesTheRemainder) {
  SignedInTerminal cashier(cloud());
  // ₹651 shared by 4: three shares of ₹163 (rounded up to whole rupees), the last ₹162.
  const json order = openTableOrder(cashier, "table-b4", {{kShorba, 2}, {kKebab}});
  // The division is 651 / 4 = 162.75, which rounds up to 163. Three such shares make 489 and leave
  // 162 for the fourth.
  const auto invoices = liveInvoices(billOrder(cashier, order, {{"mode", "EQUAL"}, {"equalParts", 4}}));
  ASSERT_EQ(invoices.size(), 1u);
  const json& bill = invoices[0];
  EXPECT_EQ(bill["equalSplitParts"], 4);
  EXPECT_EQ(bill["grandTotal"], 651.0);
  const std::string base = "/invoices/" + idOf(bill);
  // The balance due runs 488, 325, 162. Each payment hands over ₹200 in cash for a ₹163 share.
  for (int share = 1; share <= 3; ++share) {
    const HttpResult paid = cashier.post(base + "/payments", {{"mode", "CASH"}, {"amount", 163}, {"tendered", 200}});
    ASSERT_EQ(paid.status, 200) << paid.text;
    EXPECT_EQ(paid.body["balanceDue"], 651.0 - 163 * share);
  }
  // A fourth share of 163 is one rupee too many and is refused. The refusal must leave the bill as
  // it was, because the next call settles the same bill with the exact amount.
  EXPECT_EQ(cashier.post(base + "/settle", {{"payments", {{{"mode", "CASH"}, {"amount", 163}}}}}).body["error"]["message"],
            "The payments come to ₹163.00, more than the ₹162.00 due on this bill.");
  const HttpResult last = cashier.post(base + "/settle", {{"payments", {{{"mode", "CARD_EDC"}, {"amount", 162}}}}});
  ASSERT_EQ(last.status, 200) << last.text;
  EXPECT_EQ(last.body["invoice"]["status"], "SETTLED");
  // Three part payments plus the one sent with the settle call; the refused attempt left no
  // payment behind.
  EXPECT_EQ(last.body["invoice"]["payments"].size(), 4u);
  // 200 tendered less 163 due.
  EXPECT_EQ(last.body["invoice"]["payments"][0]["changeGiven"], 37.0);
}

TEST_F(BillTest, SplitBillsKeepTheirOwnTaxes) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-t2", {{kShorba, 2}, {kLager}});
  const auto invoices = liveInvoices(billOrder(cashier, order, {{"mode", "FOOD_LIQUOR"}}));
  ASSERT_EQ(invoices.size(), 2u);
  // ₹360 of food at GST 5 % and ₹260 of liquor at VAT 5 %.
  EXPECT_EQ(invoices[0]["taxBreakdown"], (json{{"cgst", 9.0}, {"sgst", 9.0}, {"vat", 0.0}, {"cess", 0.0}}));
  // 360 + 9 + 9 = 378: the food bill carries both GST halves and no VAT.
  EXPECT_EQ(invoices[0]["grandTotal"], 378.0);
  EXPECT_EQ(invoices[1]["taxBreakdown"], (json{{"cgst", 0.0}, {"sgst", 0.0}, {"vat", 13.0}, {"cess", 0.0}}));
  // 260 + 13 = 273: the liquor bill carries VAT alone.
  EXPECT_EQ(invoices[1]["grandTotal"], 273.0);
  EXPECT_NE(invoices[0]["invoiceNumber"], invoices[1]["invoiceNumber"]);
}

TEST_F(BillTest, OfferDiscountsAreLockedOntoTheItemsTheyReduced) {
  SignedInTerminal cashier(cloud());
  // Two desserts for ₹249 (₹160 + ₹260 = ₹420): ₹171 off, shared over the pair.
  const json order = openTableOrder(cashier, "table-t6", {{"item-gajar-halwa"}, {"item-sizzling-brownie"}, {kShorba}});
  // The JSON library compares numbers by value, so the integer 171 also matches 171.0.
  ASSERT_EQ(order["totals"]["discountTotal"], 171);
  // ids[0] and ids[1] are the two desserts of the offer, and the split below puts them on
  // different bills. The one discount therefore has to be divided between the bills without losing
  // or doubling a paisa.
  const auto ids = itemIds(order);
  const json billed = billOrder(
      cashier, order,
      {{"mode", "BY_ITEMS"},
       {"groups", {{{"label", "Group A"}, {"itemIds", {ids[0], ids[2]}}}, {{"label", "Group B"}, {"itemIds", {ids[1]}}}}}});
  const auto invoices = liveInvoices(billed);
  ASSERT_EQ(invoices.size(), 2u);
  EXPECT_DOUBLE_EQ(sumOf(invoices, "discountAmount"), 171.0);
  double locked = 0;
  for (const auto& item : billed["items"]) {
    // An item the offer did not touch adds nothing here, since looping over null or an empty array
    // runs zero times.
    for (const auto& offer : item["offerDiscounts"]) {
      EXPECT_EQ(offer["offerId"], "offer-dessert-duo");
      locked += offer["amount"].get<double>();
    }
  }
  // The amounts held on the items must give the same 171 as the amounts on the bills; a discount
  // kept only at bill level would leave this at zero.
  EXPECT_DOUBLE_EQ(locked, 171.0);
}

TEST_F(BillTest, ADeliveryChargeGoesOnTheFirstBillAndPackagingOnEach) {
  SignedInTerminal cashier(cloud());
  // The order is posted directly because it has no table; the test supplies the order id itself.
  const HttpResult created = cashier.post(
      "/orders", {{"id", freshId("order")}, {"orderType", "DIRECT_DELIVERY"}, {"customerPhone", "9876543210"},
                  {"customerName", "Ananya Iyer"}, {"deliveryAddress", {{"line1", "Flat 4, Lane 6"}}},
                  {"items", {cartLine(kShorba), cartLine(kKebab)}}, {"fireKot", true}});
  ASSERT_EQ(created.status, 201) << created.text;
  const json& order = created.body;
  const auto ids = itemIds(order);
  const auto invoices = liveInvoices(billOrder(
      cashier, order,
      {{"mode", "BY_ITEMS"},
       {"groups", {{{"label", "Group A"}, {"itemIds", {ids[0]}}}, {{"label", "Group B"}, {"itemIds", {ids[1]}}}}}}));
  ASSERT_EQ(invoices.size(), 2u);
  // The delivery charge belongs to the order as a whole and is charged once, so later bills show
  // zero. Packaging is repeated on every bill of the split.
  EXPECT_EQ(invoices[0]["deliveryCharge"], 40.0);
  EXPECT_EQ(invoices[1]["deliveryCharge"], 0.0);
  EXPECT_EQ(invoices[0]["packagingCharge"], 15.0);
  EXPECT_EQ(invoices[1]["packagingCharge"], 15.0);
  // Charges carry GST 2.5 % + 2.5 %: ₹55 on the first bill, ₹15 on the second.
  EXPECT_EQ(invoices[0]["chargesTax"], (json{{"cgst", 1.38}, {"sgst", 1.38}}));
  // Each half is rounded to paise on its own: 55 × 2.5 % = 1.375 becomes 1.38, and 15 × 2.5 % =
  // 0.375 becomes 0.38.
  EXPECT_EQ(invoices[1]["chargesTax"], (json{{"cgst", 0.38}, {"sgst", 0.38}}));
  EXPECT_EQ(invoices[0]["customerName"], "Ananya Iyer");
}

TEST_F(BillTest, RefusesSplitsThatCannotBeMade) {
  // The two EQUAL rows sit just outside either end of the permitted range, at 1 and 51.
  struct Case {
    std::vector<Line> lines;
    json split;
    const char* message;
  } cases[] = {
      {{{kShorba}}, {{"mode", "EQUAL"}, {"equalParts", 1}}, "An equal split is for 2 to 50 people."},
      {{{kShorba}}, {{"mode", "EQUAL"}, {"equalParts", 51}}, "An equal split is for 2 to 50 people."},
      {{{kShorba}, {kKebab}}, {{"mode", "BY_SEAT"}}, "No seats were set on this order."},
      {{{kShorba}, {kKebab}}, {{"mode", "FOOD_LIQUOR"}}, "Food and liquor bills need both food and liquor on the order."},
      {{{kShorba}}, {{"mode", "HALF"}}, "Choose how to split the bill."},
      {{{kShorba}, {kKebab}},
       {{"mode", "BY_ITEMS"}, {"groups", {{{"label", "Group A"}, {"itemIds", {"not-on-this-order"}}}}}},
       "An item is not on this order or is already billed."},
  };
  SignedInTerminal cashier(cloud());
  // All the refusals are tried on this one order, so a split that was wrongly accepted would also
  // upset the rows after it.
  const json order = openTableOrder(cashier, "table-t3", {{kShorba}, {kKebab}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.split.dump());
    // Posted by hand rather than through billOrder, because the refusal itself is what gets
    // examined.
    const HttpResult refused = cashier.post("/orders/" + idOf(order) + "/bill", {{"split", c.split}});
    EXPECT_EQ(refused.status, 400) << refused.text;
    EXPECT_EQ(refused.errorCode(), "VALIDATION_FAILED");
    EXPECT_EQ(refused.body["error"]["message"], c.message);
  }
  // Nothing changed: the order bills in full afterwards, and only once.
  billOrder(cashier, order);
  // Every item is on a bill by now, so even a valid FULL split has nothing left to take.
  const HttpResult again = cashier.post("/orders/" + idOf(order) + "/bill", {{"split", {{"mode", "FULL"}}}});
  EXPECT_EQ(again.body["error"]["message"], "There is nothing to bill on this order.");
}

TEST_F(BillTest, AGroupLabelInDevanagariKeepsItsFirst40Characters) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-t5", {{kShorba}, {kKebab}});
  const auto ids = itemIds(order);
  // The limit counts characters, not bytes. A Devanagari character takes three bytes in UTF-8, so
  // 40 of them fill 120 bytes, and a cut at 40 bytes would end in the middle of the fourteenth
  // character.
  const json split = {{"mode", "BY_ITEMS"},
                      {"groups", {{{"label", devanagariText(40)}, {"itemIds", {ids[0]}}},
                                  {{"label", devanagariText(41)}, {"itemIds", {ids[1]}}}}}};
  const auto invoices = liveInvoices(billOrder(cashier, order, split));
  ASSERT_EQ(invoices.size(), 2u);
  EXPECT_EQ(invoices[0]["splitGroupLabel"], devanagariText(40));  // at the limit: whole
  EXPECT_EQ(invoices[1]["splitGroupLabel"], devanagariText(40));  // past it: its first 40 characters
}

TEST_F(BillTest, ByItemsNeedsTwoGroupsAndEachItemOnce) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-t4", {{kShorba}, {kKebab}});
  const auto ids = itemIds(order);
  // Two groups are sent but Group B is empty, so only one real bill would result. Groups without
  // items do not count towards the two required.
  const HttpResult refused = cashier.post(
      "/orders/" + idOf(order) + "/bill",
      {{"split", {{"mode", "BY_ITEMS"}, {"groups", {{{"label", "Group A"}, {"itemIds", ids}}, {{"label", "Group B"}, {"itemIds", json::array()}}}}}}});
  EXPECT_EQ(refused.body["error"]["message"], "Put the items on at least two bills.");
  // ids[0] appears in both groups. Every item is covered, so the repetition is the only thing
  // wrong with this split.
  const HttpResult twice = cashier.post(
      "/orders/" + idOf(order) + "/bill",
      {{"split", {{"mode", "BY_ITEMS"}, {"groups", {{{"label", "A"}, {"itemIds", {ids[0]}}}, {{"label", "B"}, {"itemIds", {ids[0], ids[1]}}}}}}}});
  EXPECT_EQ(twice.body["error"]["message"], "An item can be on one bill only.");
}

TEST_F(BillTest, TheTableTurnsBilledAndTheBillGoesToTheBillPrinter) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-t5", {{kShorba}});
  // A copy, not a reference: the vector that liveInvoices returns is gone at the end of this
  // statement.
  const json invoice = liveInvoices(billOrder(cashier, order)).at(0);
  EXPECT_EQ(tableStatus(cashier, "table-t5"), "BILLED");
  // The queue may hold other jobs, which the loop skips by refId. Without this flag the test would
  // pass when no job for the bill exists at all.
  bool found = false;
  for (const auto& job : cashier.get("/print-jobs?status=QUEUED").body) {
    if (job["refId"] != invoice["id"]) continue;
    found = true;
    EXPECT_EQ(job["jobType"], "BILL");
    EXPECT_EQ(job["printerId"], "printer-bill");
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace pantrova::cloud::testing
