// Changing an order: header, items, cancellations, with versions and approvals.

#include <gtest/gtest.h>

#include "orders/order_calls.h"
#include "support/devanagari_text.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// Every test of this suite opens a table that no other test of the suite uses, since they share
// one service. A change to an order names the version it starts from and the reply carries the new
// one, so a chain of changes has to pass the version on from reply to reply.
class OrderChanges : public SharedCloud {
};

TEST_F(OrderChanges, AStaleVersionChangesNothing) {
  SignedInTerminal first(cloud());
  SignedInTerminal second(cloud());
  const json order = openTable(first, "table-r1", {cartLine("item-dal-tadka")});
  // The first counter moves the order on by exactly one version, which leaves the second counter
  // holding an outdated one.
  const auto changed = first.call("PATCH", orderPath(order), {{"version", order["version"]}, {"pax", 4}});
  ASSERT_EQ(changed.status, 200) << changed.text;
  EXPECT_EQ(changed.body["version"], order["version"].get<int>() + 1);

  const auto stale = second.call("PATCH", orderPath(order), {{"version", order["version"]}, {"pax", 6}});
  EXPECT_EQ(stale.errorCode(), "STALE_VERSION");
  // Reading the order back shows that the refusal wrote nothing: the guests are still 4 and the
  // version has not moved.
  const auto now = second.get(orderPath(order));
  EXPECT_EQ(now.body["pax"], 4);
  EXPECT_EQ(now.body["version"], changed.body["version"]);
}

TEST_F(OrderChanges, GuestAndCaptainAreCheckedAndStoredTheCountersWay) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-b4", {cartLine("item-dal-tadka")});
  // One change covers three ways of tidying input: the waiter's id is looked up on the staff to
  // give a name, the customer's name loses its outer blanks, and the phone number loses its
  // country code and space, which leaves ten digits.
  const auto changed = cashier.call("PATCH", orderPath(order),
                                    {{"version", order["version"]},
                                     {"waiterId", "staff-captain"},
                                     {"customerName", "  Asha Rao "},
                                     {"customerPhone", "+91 98765 43210"}});
  ASSERT_EQ(changed.status, 200) << changed.text;
  EXPECT_EQ(changed.body["waiterName"], "Imran Shaikh");
  EXPECT_EQ(changed.body["customerName"], "Asha Rao");
  EXPECT_EQ(changed.body["customerPhone"], "9876543210");
  // The floor must show the new waiter as well, not only the order itself.
  EXPECT_EQ(floorTable(cashier, "table-b4")["liveOrder"]["waiterName"], "Imran Shaikh");

  struct Case {
    const char* name;
    json change;
    const char* message;
  };
  // 201 is the first number past the limit of 200 guests.
  const Case cases[] = {
      {"short phone", {{"customerPhone", "98765"}}, "Enter a 10-digit Indian mobile number."},
      {"unknown waiter", {{"waiterId", "staff-nobody"}}, "This waiter is not on the outlet's staff."},
      {"too many guests", {{"pax", 201}}, "Guests must be a whole number from 1 to 200."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json body = c.change;
    // The current version goes along, so that each refusal is about the field and not about a
    // stale version.
    body["version"] = changed.body["version"];
    const auto refused = cashier.call("PATCH", orderPath(order), body);
    EXPECT_EQ(refused.errorCode(), "VALIDATION_FAILED");
    EXPECT_EQ(refused.body["error"]["message"], c.message);
  }
  // Removing the customer sends nulls.
  const auto removed = cashier.call("PATCH", orderPath(order),
                                    {{"version", changed.body["version"]}, {"customerName", nullptr}, {"customerPhone", nullptr}});
  // This change still names the version of the first one, which holds only because the three
  // refusals did not advance it.
  EXPECT_TRUE(removed.body["customerPhone"].is_null());
  EXPECT_TRUE(removed.body["customerName"].is_null());
}

TEST_F(OrderChanges, ADiscountAboveTheRoleLimitNeedsAManager) {
  // Each limit is tried at its exact value and just above it, in percent and in rupees. ₹64.01 of
  // ₹640 is about 10.0016 %, so rounding to the nearest two decimals before comparing with 10
  // would wrongly let it through.
  struct Case {
    const char* name;
    json discount;
    bool needsManager;
  };
  // The cashier may give up to 10 %; the order is worth ₹640 before discounts.
  const Case cases[] = {
      {"10 % is the limit", {{"kind", "PERCENT"}, {"value", 10}}, false},
      {"10.5 % is above it", {{"kind", "PERCENT"}, {"value", 10.5}}, true},
      {"₹64 is 10 %", {{"kind", "FLAT"}, {"value", 64}}, false},
      {"₹64.01 is above it", {{"kind", "FLAT"}, {"value", 64.01}}, true},
  };
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-r2", {cartLine("item-paneer-butter-masala", 2)});
  // Follows the accepted changes only. A refused discount leaves the order's version alone, so the
  // third case can go on from the version that the first one returned.
  long long version = order["version"];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = cashier.call("PATCH", orderPath(order), {{"version", version}, {"discount", c.discount}});
    if (c.needsManager) {
      EXPECT_EQ(answer.errorCode(), "APPROVAL_REQUIRED");
      EXPECT_EQ(answer.body["error"]["details"]["action"], "DISCOUNT_OVER_CAP");
    } else {
      ASSERT_EQ(answer.status, 200) << answer.text;
      // Only the presence of a discount is checked here; the exact amount is checked by the test
      // for flat discounts.
      EXPECT_GT(answer.body["totals"]["discountTotal"].get<double>(), 0);
      version = answer.body["version"];
    }
  }

  const json discount = {{"kind", "PERCENT"}, {"value", 15}, {"reason", "Regular guest"}};
  // The approval names this order and a ceiling of 15, the same as the discount, so a value equal
  // to the ceiling is still covered.
  const std::string token = managerApproval(cashier, "DISCOUNT_OVER_CAP", order["id"], 15);
  const auto approved = cashier.call("PATCH", orderPath(order),
                                     {{"version", version}, {"discount", discount}, {"approvalToken", token}});
  ASSERT_EQ(approved.status, 200) << approved.text;
  EXPECT_EQ(approved.body["discount"]["value"], 15);
  // The comparison is with the order as opened, because the last accepted case left its own ₹64
  // discount on it.
  EXPECT_LT(approved.body["grandTotal"].get<double>(), order["grandTotal"].get<double>());

  // A null discount takes it off again.
  const auto removed = cashier.call("PATCH", orderPath(order), {{"version", approved.body["version"]}, {"discount", nullptr}});
  EXPECT_TRUE(removed.body["discount"].is_null());
  // Getting exactly the first total back shows that none of the discounts tried along the way left
  // a remainder.
  EXPECT_EQ(removed.body["grandTotal"], order["grandTotal"]);
}

// ₹100 off ₹640 is 15.625 %: approved as 15.63 %, the counter's figure, and
// an approval for less does not let it through.
TEST_F(OrderChanges, AFlatDiscountIsApprovedAsThePercentItTakes) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-t7", {cartLine("item-paneer-butter-masala", 2)});
  // All three attempts reuse this body and its version, which works because a refused change does
  // not advance the order.
  const json body = {{"version", order["version"]}, {"discount", {{"kind", "FLAT"}, {"value", 100}}}};
  const auto refused = cashier.call("PATCH", orderPath(order), body);
  EXPECT_EQ(refused.errorCode(), "APPROVAL_REQUIRED");

  json tooLittle = body;
  // 15.62 is below both the exact 15.625 and the rounded 15.63, by the smallest step that two
  // decimals allow.
  tooLittle["approvalToken"] = managerApproval(cashier, "DISCOUNT_OVER_CAP", order["id"], 15.62);
  EXPECT_EQ(cashier.call("PATCH", orderPath(order), tooLittle).errorCode(), "APPROVAL_REQUIRED");

  json enough = body;
  enough["approvalToken"] = managerApproval(cashier, "DISCOUNT_OVER_CAP", order["id"], 15.63);
  const auto approved = cashier.call("PATCH", orderPath(order), enough);
  ASSERT_EQ(approved.status, 200) << approved.text;
  EXPECT_EQ(approved.body["discount"]["value"], 100);
  // The order takes off the ₹100 that was asked for; the rounded percentage serves the approval
  // only. Working the amount out from 15.63 % would give ₹100.03.
  EXPECT_EQ(approved.body["totals"]["discountTotal"], 100);
}

TEST_F(OrderChanges, AnOfferCodeReplacesTheManualDiscount) {
  SignedInTerminal cashier(cloud());
  // Three portions bring the order over the ₹800 that the KESAR10 offer asks for; the single dal
  // in the test of refused codes does not reach it.
  const json order = openTable(cashier, "table-r3", {cartLine("item-butter-chicken", 3)});
  const auto discounted = cashier.call("PATCH", orderPath(order),
                                       {{"version", order["version"]}, {"discount", {{"kind", "PERCENT"}, {"value", 5}}}});
  ASSERT_EQ(discounted.status, 200) << discounted.text;
  // The code is typed in small letters with blanks around it, and comes back trimmed and in
  // capitals.
  const auto coded =
      cashier.call("PATCH", orderPath(order), {{"version", discounted.body["version"]}, {"couponCode", " kesar10 "}});
  ASSERT_EQ(coded.status, 200) << coded.text;
  EXPECT_EQ(coded.body["offerCodes"], json::array({"KESAR10"}));
  // The 5 % given by hand has to go when the code arrives, or the guest would get both.
  EXPECT_TRUE(coded.body["discount"].is_null());
  // An ASSERT, because the next check indexes the first entry, and indexing past the end of a
  // const JSON array is undefined.
  ASSERT_EQ(coded.body["offers"]["applied"].size(), 1u) << coded.body["offers"].dump();
  EXPECT_EQ(coded.body["offers"]["applied"][0]["code"], "KESAR10");
  EXPECT_GT(coded.body["totals"]["discountTotal"].get<double>(), 0);

  // An empty code clears it again.
  const auto cleared = cashier.call("PATCH", orderPath(order), {{"version", coded.body["version"]}, {"couponCode", ""}});
  EXPECT_EQ(cleared.body["offerCodes"], json::array());
  EXPECT_TRUE(cleared.body["offers"]["applied"].empty());
}

// The totals panel's offers, codes and service charge, on tables of their own.
class OrderCharges : public SharedCloud {};

// What the totals panel shows in the danger colour: "<code>: <reason>".
TEST_F(OrderCharges, ARefusedCodeComesBackWithItsReason) {
  // A refused code is not a failed call: the answer is 200, the code stays on the order, and the
  // reason stands under the refused offers while the discount remains 0. The missing amount is
  // what the order lacks to the minimum, 800 - 220 = 580.
  struct Case {
    const char* typed;
    const char* code;
    const char* reason;
  } cases[] = {
      {"kesar10", "KESAR10", "Add ₹580 more to use this offer"},  // ₹220 of a ₹800 minimum
      {"NOSUCH", "NOSUCH", "Unknown code"},
  };
  SignedInTerminal cashier(cloud());
  json order = openTable(cashier, "table-t1", {cartLine("item-dal-tadka")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto answer = cashier.call("PATCH", orderPath(order), {{"version", order["version"]}, {"couponCode", c.typed}});
    ASSERT_EQ(answer.status, 200) << answer.text;
    // In the second round the list holds the new code alone, so a code replaces the one before it
    // and is not added to it.
    EXPECT_EQ(answer.body["offerCodes"], json::array({c.code}));
    EXPECT_TRUE(answer.body["offers"]["applied"].empty());
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(answer.body["offers"]["refused"], (json{{{"code", c.code}, {"reason", c.reason}}}));
    EXPECT_EQ(answer.body["totals"]["discountTotal"], 0);
    // The call was accepted, so the next round has to start from the version it returned.
    order = answer.body;
  }
}

TEST_F(OrderCharges, AnOfferTakenOffAndTheServiceChargeSwitchedStayThatWay) {
  SignedInTerminal cashier(cloud());
  // Two desserts make the duo offer; the table is on the rooftop, which charges 10 % service.
  const json order = openTable(cashier, "table-r1", {cartLine("item-gulab-jamun"), cartLine("item-rasmalai")});
  // Nobody entered a code: this offer applies by itself as soon as the items match it.
  ASSERT_EQ(order["offers"]["applied"].size(), 1u) << order["offers"].dump();
  EXPECT_EQ(order["offers"]["applied"][0]["offerId"], "offer-dessert-duo");
  ASSERT_TRUE(order["serviceChargeEnabled"].get<bool>());
  const double serviceCharge = order["totals"]["serviceCharge"];
  EXPECT_GT(serviceCharge, 0);

  const auto removed = cashier.call("PATCH", orderPath(order), {{"version", order["version"]}, {"removeOfferId", "offer-dessert-duo"}});
  ASSERT_EQ(removed.status, 200) << removed.text;
  // The order remembers the id of the offer taken off. Since the offer applies by itself, it would
  // otherwise return the next time the order is priced.
  EXPECT_EQ(removed.body["removedOfferIds"], json::array({"offer-dessert-duo"}));
  EXPECT_TRUE(removed.body["offers"]["applied"].empty());
  // The total goes up, because the guest loses the offer's reduction.
  EXPECT_GT(removed.body["grandTotal"].get<double>(), order["grandTotal"].get<double>());

  const auto off = cashier.call("PATCH", orderPath(order), {{"version", removed.body["version"]}, {"serviceChargeEnabled", false}});
  ASSERT_EQ(off.status, 200) << off.text;
  EXPECT_FALSE(off.body["serviceChargeEnabled"].get<bool>());
  EXPECT_EQ(off.body["totals"]["serviceCharge"], 0);
  // A later change of something else keeps both choices.
  const auto later = cashier.call("PATCH", orderPath(order), {{"version", off.body["version"]}, {"pax", 3}});
  // The charge and the offer are worked out again after a change that concerns neither, and both
  // have to stay off.
  EXPECT_EQ(later.body["totals"]["serviceCharge"], 0);
  EXPECT_TRUE(later.body["offers"]["applied"].empty());
  const auto on = cashier.call("PATCH", orderPath(order), {{"version", later.body["version"]}, {"serviceChargeEnabled", true}});
  // Switching off is not final: the same field brings the charge back.
  EXPECT_GT(on.body["totals"]["serviceCharge"].get<double>(), 0);
}

TEST_F(OrderChanges, AnUnsentItemChangesAndASentOneDoesNot) {
  SignedInTerminal cashier(cloud());
  // The line is kept in a variable because its id, made on this side, is needed for the item's
  // path.
  const json line = cartLine("item-jeera-rice", 1);
  // With false as the last argument nothing goes to the kitchen, which is what keeps the item open
  // to changes.
  const json order = openTable(cashier, "table-r4", {line}, false);
  const std::string itemPath = orderPath(order) + "/items/" + line["id"].get<std::string>();
  // This version is the item's own and not the order's. It starts at 1, and each accepted change
  // raises it by one.
  const auto changed = cashier.call("PATCH", itemPath, {{"version", 1}, {"quantity", 3}, {"specialInstructions", "Less salt"}});
  ASSERT_EQ(changed.status, 200) << changed.text;
  const json& item = itemWithId(changed.body, line["id"]);
  EXPECT_EQ(item["quantity"], 3);
  // The line is priced anew with the quantity: 3 portions at 180 make 540.
  EXPECT_EQ(item["lineTotal"], 540);
  EXPECT_EQ(item["specialInstructions"], "Less salt");
  EXPECT_EQ(item["version"], 2);

  // Version 1 was used up by the change above, so naming it again is stale even though the item is
  // still unsent.
  EXPECT_EQ(cashier.call("PATCH", itemPath, {{"version", 1}, {"quantity", 2}}).errorCode(), "STALE_VERSION");
  ASSERT_EQ(cashier.post(orderPath(order) + "/kots", json::object()).status, 200);
  // Here the version is the one the last change returned, and the expected code is not
  // STALE_VERSION: the item is refused because it has been sent.
  const auto sent = cashier.call("PATCH", itemPath, {{"version", 2}, {"quantity", 2}});
  EXPECT_EQ(sent.errorCode(), "VALIDATION_FAILED");
}

// An item billed before it went to the kitchen stays as its bill shows it.
TEST_F(OrderChanges, ABilledItemIsNotChangedUnderItsBill) {
  SignedInTerminal cashier(cloud());
  const json line = cartLine("item-jeera-rice", 1);
  // The item stays unsent, so the rule for sent items cannot be what refuses the change; only the
  // bill is left as the reason.
  const json order = openTable(cashier, "table-t8", {line}, false);
  const auto billed = cashier.post(orderPath(order) + "/bill", {{"split", {{"mode", "FULL"}}}, {"print", true}});
  ASSERT_EQ(billed.status, 200) << billed.text;
  // The version is taken from the reply to the billing call, so that the test does not depend on
  // whether billing moves it.
  const auto changed = cashier.call("PATCH", orderPath(order) + "/items/" + line["id"].get<std::string>(),
                                    {{"version", itemWithId(billed.body, line["id"])["version"]}, {"quantity", 3}});
  EXPECT_EQ(changed.errorCode(), "VALIDATION_FAILED");
  EXPECT_EQ(changed.body["error"]["message"], "This item is on a bill. Void the bill first, then change the item.");
  // The order is read again to show that neither the item nor the total on its invoice was
  // touched.
  const json now = cashier.get(orderPath(order)).body;
  EXPECT_EQ(itemWithId(now, line["id"])["quantity"], 1);
  EXPECT_EQ(now["invoices"][0]["grandTotal"], billed.body["invoices"][0]["grandTotal"]);
}

// A kitchen note in Hindi gets its 200 characters, not the third of them that 200 bytes hold.
TEST_F(OrderChanges, AKitchenNoteInDevanagariMayHave200Characters) {
  SignedInTerminal cashier(cloud());
  // A Devanagari character takes three bytes in UTF-8, so 200 of them fill 600 bytes; a limit
  // counted in bytes would stop after 66.
  const json tooLong = cartLine("item-jeera-rice", 1, {{"specialInstructions", devanagariText(201)}});
  // Refusing the note refuses the whole order, so the table is still free for the order that
  // follows.
  const auto refused = cashier.post("/orders", dineInBody("table-t6", {tooLong}, false));
  EXPECT_EQ(refused.errorCode(), "VALIDATION_FAILED");
  EXPECT_EQ(refused.body["error"]["message"], "The kitchen note is too long (at most 200 characters).");

  const json line = cartLine("item-jeera-rice", 1, {{"specialInstructions", devanagariText(200)}});
  const json order = openTable(cashier, "table-t6", {line}, false);
  // Comparing the full text shows that the note was stored whole and not cut short.
  EXPECT_EQ(itemWithId(order, line["id"])["specialInstructions"], devanagariText(200));

  const std::string itemPath = orderPath(order) + "/items/" + line["id"].get<std::string>();
  // The limit has to hold when an item is changed as well as when it is first ordered.
  const auto changed = cashier.call("PATCH", itemPath, {{"version", 1}, {"specialInstructions", devanagariText(201)}});
  EXPECT_EQ(changed.errorCode(), "VALIDATION_FAILED");
  EXPECT_EQ(changed.body["error"]["message"], "The kitchen note is too long (at most 200 characters).");
}

TEST_F(OrderChanges, CancellingPartOfAnUnsentItemSplitsTheLine) {
  SignedInTerminal cashier(cloud());
  const json line = cartLine("item-butter-naan", 3);
  const json order = openTable(cashier, "table-r5", {line}, false);
  // Cancelling 1 of 3 leaves the first line with 2 and adds a second line for the cancelled one,
  // which carries the reason. No approval is sent, as the item has not reached the kitchen.
  const auto cancelled = cashier.post(orderPath(order) + "/items/" + line["id"].get<std::string>() + "/cancel",
                                      {{"reason", "Guest changed mind"}, {"quantity", 1}});
  ASSERT_EQ(cancelled.status, 200) << cancelled.text;
  const json& items = cancelled.body["items"];
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["quantity"], 2);
  EXPECT_EQ(items[0]["status"], "ACTIVE");
  EXPECT_EQ(items[1]["quantity"], 1);
  EXPECT_EQ(items[1]["status"], "CANCELLED");
  EXPECT_EQ(items[1]["cancelReason"], "Guest changed mind");
  // Only what is left counts: 2 naan at 60 make 120, and the cancelled one adds nothing.
  EXPECT_EQ(cancelled.body["totals"]["itemsGross"], 120);
  EXPECT_TRUE(cancelled.body["kots"].empty());  // nothing to tell the kitchen
}

TEST_F(OrderChanges, CancellingASentItemNeedsApprovalAndSendsASlip) {
  SignedInTerminal cashier(cloud());  // lacks CAN_CANCEL_KOT
  // Two portions, so that one is still there to cancel when the spent approval is tried again;
  // that refusal then cannot come from having nothing left.
  const json line = cartLine("item-paneer-tikka", 2);
  // Opening the table sends its items at once here, because openTable fires the kitchen ticket
  // unless told otherwise.
  const json order = openTable(cashier, "table-r6", {line});
  const std::string path = orderPath(order) + "/items/" + line["id"].get<std::string>() + "/cancel";
  const json body = {{"reason", "Out of stock"}, {"quantity", 1}};
  const auto refused = cashier.post(path, body);
  EXPECT_EQ(refused.errorCode(), "APPROVAL_REQUIRED");
  EXPECT_EQ(refused.body["error"]["details"]["action"], "CANCEL_KOT");

  json approvedBody = body;
  // This approval is tied to the line's id and not to the order's, and its ceiling is the quantity
  // to cancel, 1.
  approvedBody["approvalToken"] = managerApproval(cashier, "CANCEL_KOT", line["id"], 1);
  const auto approved = cashier.post(path, approvedBody);
  ASSERT_EQ(approved.status, 200) << approved.text;
  // The first ticket is the original one; the slip for the cancellation comes after it.
  ASSERT_EQ(approved.body["kots"].size(), 2u);
  const json& slip = approved.body["kots"][1];
  EXPECT_EQ(slip["kind"], "CANCELLATION");
  EXPECT_EQ(slip["cancelled"], true);
  // The slip lists the one portion taken back, not the two that were ordered.
  EXPECT_EQ(slip["items"][0]["quantity"], 1);
  EXPECT_EQ(slip["items"][0]["status"], "CANCELLED");
  // The approval is spent: the same token does not cancel the second one.
  EXPECT_EQ(cashier.post(path, approvedBody).errorCode(), "APPROVAL_REQUIRED");
}

TEST_F(OrderChanges, CancellingAnOrderFreesItsTable) {
  SignedInTerminal cashier(cloud());
  const json order = openTable(cashier, "table-b1", {cartLine("item-dark-rum")});
  const json body = {{"reason", "Wrong item punched"}};
  // The reason is given, so what is still lacking is the approval.
  const auto refused = cashier.post(orderPath(order) + "/cancel", body);
  EXPECT_EQ(refused.body["error"]["details"]["action"], "CANCEL_ORDER");
  // With neither reason nor approval the answer is about the reason, so the body is checked before
  // the approval is asked for.
  EXPECT_EQ(cashier.post(orderPath(order) + "/cancel", json::object()).errorCode(), "VALIDATION_FAILED");

  json approvedBody = body;
  // An order is cancelled as a whole, so this approval has no ceiling.
  approvedBody["approvalToken"] = managerApproval(cashier, "CANCEL_ORDER", order["id"]);
  const auto cancelled = cashier.post(orderPath(order) + "/cancel", approvedBody);
  ASSERT_EQ(cancelled.status, 200) << cancelled.text;
  EXPECT_EQ(cancelled.body["status"], "CANCELLED");
  // The ticket already in the kitchen is marked as cancelled and also followed by a new slip,
  // which is the last in the list.
  EXPECT_EQ(cancelled.body["kots"][0]["status"], "CANCELLED");
  EXPECT_EQ(cancelled.body["kots"].back()["kind"], "CANCELLATION");
  const json table = floorTable(cashier, "table-b1");
  // The table must be free in both respects: its status, and having no live order attached.
  EXPECT_EQ(table["status"], "VACANT");
  EXPECT_TRUE(table["liveOrder"].is_null());
  // A cancelled order is closed for good and takes no further items.
  EXPECT_EQ(cashier.post(orderPath(order) + "/items", {{"items", {cartLine("item-dark-rum")}}}).errorCode(),
            "VALIDATION_FAILED");
}

TEST_F(OrderChanges, AddingToAPrintedBillNeedsApprovalAndRunsTheTableAgain) {
  SignedInTerminal cashier(cloud());  // lacks CAN_EDIT_PRINTED_BILL
  const json order = openTable(cashier, "table-b2", {cartLine("item-dark-rum")});
  const auto billed = cashier.post(orderPath(order) + "/bill", {{"split", {{"mode", "FULL"}}}, {"print", true}});
  ASSERT_EQ(billed.status, 200) << billed.text;
  // Makes sure that the table really stands as billed, or the return to RUNNING at the end would
  // prove nothing.
  ASSERT_EQ(floorTable(cashier, "table-b2")["status"], "BILLED");

  const json body = {{"items", {cartLine("item-masala-papad")}}, {"fireKot", true}};
  const auto refused = cashier.post(orderPath(order) + "/items", body);
  EXPECT_EQ(refused.errorCode(), "APPROVAL_REQUIRED");
  EXPECT_EQ(refused.body["error"]["details"]["action"], "EDIT_PRINTED_BILL");
  // The refused call must not have added the item before it asked for approval.
  EXPECT_EQ(cashier.get(orderPath(order)).body["items"].size(), 1u);

  // The copy sends the same line id as the refused call, which works because nothing was stored
  // then.
  json approvedBody = body;
  approvedBody["approvalToken"] = managerApproval(cashier, "EDIT_PRINTED_BILL", order["id"]);
  const auto added = cashier.post(orderPath(order) + "/items", approvedBody);
  ASSERT_EQ(added.status, 200) << added.text;
  // The new item went to the kitchen with this call, so the order leaves its billed state, and the
  // table on the floor goes from BILLED back to RUNNING.
  EXPECT_EQ(added.body["status"], "KOT_FIRED");
  EXPECT_EQ(added.body["items"].size(), 2u);
  EXPECT_EQ(floorTable(cashier, "table-b2")["status"], "RUNNING");
}

}  // namespace
}  // namespace pantrova::cloud::testing
