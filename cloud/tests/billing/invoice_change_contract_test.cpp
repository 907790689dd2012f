// Changing printed bills over real HTTP: void and reprint under approval,
// changing an order after its bill was printed, correcting a payment mode,
// and the bills of the day.
#include <functional>

#include <gtest/gtest.h>

#include "billing/order_fixture.h"
#include "support/devanagari_text.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// The pattern running through these tests is that a cashier's attempt is refused with the name of
// the action needed, a manager's token for that action lets it through, and a manager needs no
// token. A changed order loses its unpaid bill, which stays readable as VOIDED, and its items can
// then be billed again.
class InvoiceChangeTest : public SharedCloud {};

TEST_F(InvoiceChangeTest, VoidNeedsApprovalAndReturnsTheItemsToTheOrder) {
  SignedInTerminal cashier(cloud());
  const json order = openTableOrder(cashier, "table-b1", {{kShorba}, {kLager}});
  const json invoice = liveInvoices(billOrder(cashier, order)).at(0);
  const std::string path = "/invoices/" + idOf(invoice) + "/void";

  // The first attempt carries no token. The refusal names the action, and the bill must still be
  // open afterwards.
  const HttpResult asked = cashier.post(path, {{"reason", "Wrong bill"}});
  EXPECT_EQ(asked.status, 403);
  EXPECT_EQ(asked.errorCode(), "APPROVAL_REQUIRED");
  EXPECT_EQ(asked.body["error"]["details"]["action"], "VOID_BILL");
  EXPECT_EQ(cashier.get("/invoices/" + idOf(invoice)).body["status"], "OPEN");

  // No token is sent here either, yet the answer is a validation error: a reason of blanks is
  // turned down before approval is asked for.
  const HttpResult noReason = cashier.post(path, {{"reason", "  "}});
  EXPECT_EQ(noReason.errorCode(), "VALIDATION_FAILED");

  // The approval is requested for this action on this one bill.
  const std::string token = managerApproval(cashier, "VOID_BILL", idOf(invoice));
  const HttpResult voided = cashier.post(path, {{"reason", "Wrong bill"}, {"approvalToken", token}});
  ASSERT_EQ(voided.status, 200) << voided.text;
  EXPECT_EQ(voided.body["status"], "VOIDED");
  EXPECT_EQ(voided.body["voidReason"], "Wrong bill");

  const json after = cashier.get("/orders/" + idOf(order)).body;
  EXPECT_NE(after["status"], "BILLED");
  // Guards the loop below, which would pass without checking anything if the items had vanished
  // with the bill.
  ASSERT_FALSE(after["items"].empty()) << after.dump();
  for (const auto& item : after["items"]) EXPECT_TRUE(item["invoiceId"].is_null());
  EXPECT_EQ(tableStatus(cashier, "table-b1"), "RUNNING");
  // The token was spent; the items bill again under a new number.
  EXPECT_EQ(cashier.post(path, {{"reason", "Again"}, {"approvalToken", token}}).status / 100, 4);
  const json rebilled = liveInvoices(billOrder(cashier, after)).at(0);
  // The voided bill keeps its number and the new bill gets another, though the same items give the
  // same total.
  EXPECT_NE(rebilled["invoiceNumber"], invoice["invoiceNumber"]);
  EXPECT_EQ(rebilled["grandTotal"], invoice["grandTotal"]);
}

// The reason is kept to its first 200 characters, whatever the script.
TEST_F(InvoiceChangeTest, AVoidReasonInDevanagariKeepsItsFirst200Characters) {
  SignedInTerminal manager(cloud(), kManagerPin);
  json order = openTableOrder(manager, "table-b1", {{kShorba}});
  struct Case {
    const char* name;
    std::string reason;
    std::string kept;
  } cases[] = {
      {"at the limit", devanagariText(200), devanagariText(200)},
      {"past the limit", devanagariText(201), devanagariText(200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json invoice = liveInvoices(billOrder(manager, order)).at(0);
    // A manager voids directly, so no token is needed.
    const HttpResult voided = manager.post("/invoices/" + idOf(invoice) + "/void", {{"reason", c.reason}});
    ASSERT_EQ(voided.status, 200) << voided.text;
    EXPECT_EQ(voided.body["voidReason"], c.kept);
    // Read back as well, so that the stored reason is checked and not just the reply.
    EXPECT_EQ(manager.get("/invoices/" + idOf(invoice)).body["voidReason"], c.kept);
    // The void changed the order and freed its items, so the next pass must bill the order as it
    // now stands.
    order = manager.get("/orders/" + idOf(order)).body;
  }
}

TEST_F(InvoiceChangeTest, ReprintQueuesADuplicateUnderApproval) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-b2", {{kKebab}}))).at(0);
  const std::string path = "/invoices/" + idOf(invoice) + "/reprint";
  EXPECT_EQ(cashier.post(path).errorCode(), "APPROVAL_REQUIRED");

  const HttpResult reprinted = cashier.post(path, {{"approvalToken", managerApproval(cashier, "REPRINT_BILL", idOf(invoice))}});
  ASSERT_EQ(reprinted.status, 200) << reprinted.text;
  // One print from billing plus this one.
  EXPECT_EQ(reprinted.body["printedCount"], 2);
  // Stays null if no job matches, which the is_object check below then catches.
  json duplicate;
  for (const auto& job : cashier.get("/print-jobs?status=QUEUED").body) {
    // The first print of this bill may be queued under the same refId, so the job type is needed
    // to tell them apart.
    if (job["refId"] == invoice["id"] && job["jobType"] == "DUPLICATE_BILL") duplicate = job;
  }
  ASSERT_TRUE(duplicate.is_object());
  bool watermark = false;
  for (const auto& line : duplicate["document"]["lines"]) watermark = watermark || line["text"] == "** DUPLICATE **";
  EXPECT_TRUE(watermark);

  // A manager reprints without asking.
  SignedInTerminal manager(cloud(), kManagerPin);
  EXPECT_EQ(manager.post(path).status, 200);
}

// The next live event of the type that the predicate accepts.
std::optional<json> awaitEvent(WsClient& socket, const std::string& type, const std::function<bool(const json&)>& accept) {
  // Events that do not match are read and dropped, so a later call cannot find them again. The
  // time limit applies to each read, not to the whole search; when a read gives nothing, the
  // result is empty.
  while (auto event = socket.readType(type, kWaitCeiling)) {
    if (accept((*event)["payload"])) return event;
  }
  return std::nullopt;
}

TEST_F(InvoiceChangeTest, ChangingABilledOrderCancelsItsUnpaidBill) {
  // Each row changes a different part of the order, and its check looks only at what that change
  // should alter. Everything else, from the voided bill to the table status, is tested alike for
  // all rows in the loop.
  struct Case {
    const char* name;
    const char* table;
    std::vector<Line> lines;
    json change;
    std::function<void(const json& order)> check;
  } cases[] = {
      {"discount", "table-t1", {{kShorba, 2}}, {{"discount", {{"kind", "PERCENT"}, {"value", 10}}}},
       [](const json& order) { EXPECT_EQ(order["totals"]["discountTotal"], 36); }},
      {"customer", "table-t2", {{kKebab}}, {{"customerName", "Rohan Deshpande"}, {"customerPhone", "9822012345"}},
       [](const json& order) { EXPECT_EQ(order["customerName"], "Rohan Deshpande"); }},
      {"service charge", "table-r1", {{kPaneerTikka}}, {{"serviceChargeEnabled", false}},
       [](const json& order) { EXPECT_EQ(order["totals"]["serviceCharge"], 0); }},
      {"offer code", "table-t3", {{"item-butter-chicken", 2}}, {{"couponCode", "KESAR10"}},
       [](const json& order) { EXPECT_EQ(order["offers"]["applied"][0]["offerId"], "offer-kesar10"); }},
  };
  SignedInTerminal cashier(cloud());  // lacks CAN_EDIT_PRINTED_BILL
  WsClient socket(cloud().port(), cashier.accessToken, cashier.outletId);
  // Waiting for the greeting shows that the connection is up before the first change, so its
  // events are not missed.
  ASSERT_TRUE(socket.readType("hello", kWaitCeiling));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json billed = billOrder(cashier, openTableOrder(cashier, c.table, c.lines));
    const json invoice = liveInvoices(billed).at(0);
    // Copied because the row is const and the request still needs a version, and later a token.
    json change = c.change;
    change["version"] = billed["version"];

    const HttpResult asked = cashier.call("PATCH", orderPath(billed), change);
    EXPECT_EQ(asked.errorCode(), "APPROVAL_REQUIRED");
    EXPECT_EQ(asked.body["error"]["details"]["action"], "EDIT_PRINTED_BILL");
    EXPECT_EQ(cashier.get("/invoices/" + idOf(invoice)).body["status"], "OPEN");

    // This approval is tied to the order's id, not the bill's, since the order is what gets
    // edited.
    change["approvalToken"] = managerApproval(cashier, "EDIT_PRINTED_BILL", billed["id"]);
    // The same change is sent again, with the same version and now the token.
    const HttpResult changed = cashier.call("PATCH", orderPath(billed), change);
    ASSERT_EQ(changed.status, 200) << changed.text;
    const json& order = changed.body;
    EXPECT_NE(order["status"], "BILLED");
    // The order no longer lists a live bill, but the voided one can still be fetched by id, as the
    // check on the stored bill shows.
    EXPECT_TRUE(liveInvoices(order).empty());
    ASSERT_FALSE(order["items"].empty()) << order.dump();
    for (const auto& item : order["items"]) EXPECT_TRUE(item["invoiceId"].is_null()) << item.dump();
    // The old bill's subtotal is the price of the items before discount and tax, so it must
    // survive a change of discount, customer or service charge.
    EXPECT_EQ(order["totals"]["itemsGross"], billed["invoices"][0]["subtotal"]);
    c.check(order);
    const json stored = cashier.get("/invoices/" + idOf(invoice)).body;
    EXPECT_EQ(stored["status"], "VOIDED");
    EXPECT_EQ(stored["voidReason"], "Order changed after the bill was printed");
    EXPECT_EQ(tableStatus(cashier, c.table), "RUNNING");
    // One socket serves all the rows, so events are matched by id; those left over from an earlier
    // row are skipped.
    EXPECT_TRUE(awaitEvent(socket, "invoice.updated",
                           [&](const json& p) { return p["invoiceId"] == invoice["id"] && p["status"] == "VOIDED"; }));
    EXPECT_TRUE(awaitEvent(socket, "order.updated",
                           [&](const json& p) { return p["orderId"] == order["id"] && p["version"] == order["version"]; }));

    // The new bill carries the change.
    const json rebilled = liveInvoices(billOrder(cashier, order)).at(0);
    EXPECT_EQ(rebilled["grandTotal"], order["totals"]["grandTotal"]);
  }
}

TEST_F(InvoiceChangeTest, AnOrderWhoseBillIsPartlyPaidIsNotChanged) {
  SignedInTerminal manager(cloud(), kManagerPin);
  const json billed = billOrder(manager, openTableOrder(manager, "table-t4", {{kShorba, 2}}));
  const json invoice = liveInvoices(billed).at(0);
  // ₹100 against ₹360 of food leaves the bill partly paid, which is the state that blocks any
  // change to the order.
  const HttpResult paid =
      manager.post("/invoices/" + idOf(invoice) + "/payments", {{"mode", "CASH"}, {"amount", 100}, {"tendered", 100}});
  ASSERT_EQ(paid.status, 200) << paid.text;

  // Read after the payment, so the version sent is current and cannot be the cause of the refusal.
  const json before = manager.get(orderPath(billed)).body;
  const HttpResult refused = manager.call(
      "PATCH", orderPath(billed), {{"version", before["version"]}, {"discount", {{"kind", "PERCENT"}, {"value", 10}}}});
  const json order = manager.get(orderPath(billed)).body;
  EXPECT_EQ(refused.errorCode(), "VALIDATION_FAILED") << refused.text;
  EXPECT_EQ(refused.body["error"]["message"], "Bill " + invoice["invoiceNumber"].get<std::string>() +
                                                  " already has payments, so the order cannot be changed. "
                                                  "Settle the bill first.");
  // The refused change must leave no trace: same version, still billed, no discount.
  EXPECT_EQ(order["version"], before["version"]);
  EXPECT_EQ(order["status"], "BILLED");
  EXPECT_TRUE(order["discount"].is_null());
  const json stored = manager.get("/invoices/" + idOf(invoice)).body;
  // The bill's version is still the one the payment produced, so the refusal did not write to the
  // bill either.
  EXPECT_EQ(stored["version"], paid.body["version"]);
  EXPECT_NE(stored["status"], "VOIDED");
}

TEST_F(InvoiceChangeTest, PaymentModeIsCorrectedWithAReason) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-b3", {{kKebab}}))).at(0);
  const json paid = cashier
                        .post("/invoices/" + idOf(invoice) + "/settle",
                              {{"payments", {{{"mode", "CASH"}, {"amount", invoice["grandTotal"]}}}}})
                        .body["invoice"];
  // The correction addresses a single payment within the bill, by its own id.
  const std::string path = "/invoices/" + idOf(invoice) + "/payments/" + idOf(paid["payments"][0]) + "/mode";
  SignedInTerminal manager(cloud(), kManagerPin);
  // In turn: a reason of two characters, the same length in Devanagari, a mode that cannot be
  // switched to, and the mode the payment already has. The second row would slip through if length
  // were counted in bytes.
  struct Case {
    json body;
    const char* code;
  } refusals[] = {
      {{{"mode", "CARD_EDC"}, {"reason", "no"}}, "VALIDATION_FAILED"},
      {{{"mode", "CARD_EDC"}, {"reason", devanagariText(2)}}, "VALIDATION_FAILED"},  // six bytes, two characters
      {{{"mode", "LOYALTY_WALLET"}, {"reason", "guest paid by wallet"}}, "VALIDATION_FAILED"},
      {{{"mode", "CASH"}, {"reason", "same mode"}}, "VALIDATION_FAILED"},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(manager.post(path, c.body).errorCode(), c.code);
  }
  // The request is valid in itself, so approval is all that the cashier lacks.
  EXPECT_EQ(cashier.post(path, {{"mode", "CARD_EDC"}, {"reason", "guest paid by card"}}).errorCode(), "APPROVAL_REQUIRED");

  const HttpResult changed =
      manager.post(path, {{"mode", "CARD_EDC"}, {"reason", " guest paid by card "}, {"referenceNo", "771204"}});
  ASSERT_EQ(changed.status, 200) << changed.text;
  const json& payment = changed.body["payments"][0];
  EXPECT_EQ(payment["mode"], "CARD_EDC");
  EXPECT_EQ(payment["referenceNo"], "771204");
  ASSERT_EQ(payment["modeChanges"].size(), 1u) << payment.dump();
  const json& change = payment["modeChanges"][0];
  // The time cannot be known beforehand, so it is taken from the reply for the comparison and
  // checked separately below.
  const std::string at = change.value("at", "");
  // Comparing the whole object also fails on an extra or missing key.
  EXPECT_EQ(change, (json{{"from", "CASH"}, {"to", "CARD_EDC"}, {"reason", "guest paid by card"}, {"at", at},
                          {"byName", manager.session["user"]["name"]}}));
  // Otherwise two empty names would count as a match above.
  EXPECT_FALSE(manager.session["user"]["name"].get<std::string>().empty());
  // On the service's clock: after the payment it corrects, on the contract day.
  EXPECT_GE(at, paid["payments"][0]["createdAt"].get<std::string>());
  // Eleven characters are the ten of the date plus the T that separates it from the time.
  EXPECT_EQ(at.substr(0, 11), std::string(CloudProcess::kClockDay) + "T");
  EXPECT_EQ(changed.body["status"], "SETTLED");
}

TEST_F(InvoiceChangeTest, TheBillsOfTheDayAreListedNewestFirst) {
  SignedInTerminal cashier(cloud());
  // Billed one after the other, so the second must come before the first in the list.
  const json first = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-b4", {{kShorba}}))).at(0);
  const json second = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-e1", {{kKebab}}))).at(0);
  // Taken from the bill itself, because the service's business date need not be today's date on
  // the machine running the test.
  const std::string date = first["businessDate"];
  const json listed = cashier.get("/invoices?businessDate=" + date + "&limit=200").body;
  ASSERT_TRUE(listed["items"].is_array());
  std::vector<std::string> numbers;
  for (const auto& invoice : listed["items"]) numbers.push_back(invoice["invoiceNumber"]);
  // Gives a bill's position in the list, or the list's length if it is absent.
  const auto at = [&](const json& invoice) {
    return std::find(numbers.begin(), numbers.end(), invoice["invoiceNumber"].get<std::string>()) - numbers.begin();
  };
  EXPECT_LT(at(second), at(first));
  // With the check before it, this proves that both bills were found. If both were absent, both
  // positions would equal the length and the first comparison would fail.
  EXPECT_LT(at(first), static_cast<long>(numbers.size()));
  EXPECT_TRUE(listed["items"][0]["lines"].is_array());
  // A day without bills gives an empty list rather than an error.
  EXPECT_EQ(cashier.get("/invoices?businessDate=2001-01-01").body["items"].size(), 0u);
  EXPECT_EQ(cashier.get("/invoices?limit=0").errorCode(), "VALIDATION_FAILED");
  EXPECT_EQ(cashier.get("/invoices/no-such-bill").status, 404);
}

}  // namespace
}  // namespace pantrova::cloud::testing
