// Taking payment over real HTTP: settle with tenders and change, part
// payments, dues accounts with limits, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "billing/order_fixture.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// No two bills of this fixture use the same table. Settling leaves a table DIRTY rather than ready
// for guests, so a new test should take a table that is not named here yet.
class SettleTest : public SharedCloud {
 protected:
  // A bill of ₹651: 2 × ₹180 + ₹260 at GST 5 %.
  json billOn(SignedInTerminal& terminal, const std::string& table) {
    // The dishes come to 2 × 180 + 260 = 620, and 5 % of that is 31, which gives 651. The bill is
    // not split, so the first live invoice is the whole order.
    const json order = openTableOrder(terminal, table, {{kShorba, 2}, {kKebab}});
    json invoice = liveInvoices(billOrder(terminal, order)).at(0);
    EXPECT_EQ(invoice["grandTotal"], 651.0);
    return invoice;
  }
};

std::string settlePath(const json& invoice) { return "/invoices/" + idOf(invoice) + "/settle"; }

TEST_F(SettleTest, CashAndCardSettleTheBillAndFreeTheTable) {
  SignedInTerminal cashier(cloud());
  const json invoice = billOn(cashier, "table-t1");
  // The two amounts add up to the bill, 351 + 300 = 651. The tip of 20 comes on top: it shows in
  // tipTotal and does not count towards the balance.
  const HttpResult settled = cashier.post(
      settlePath(invoice),
      {{"payments", {{{"mode", "CASH"}, {"amount", 351}, {"tendered", 500}},
                     {{"mode", "CARD_EDC"}, {"amount", 300}, {"referenceNo", "884213"}, {"tipAmount", 20}}}},
       {"openDrawer", true}});
  ASSERT_EQ(settled.status, 200) << settled.text;
  // Change is worked out on the cash payment alone: 500 handed over less 351.
  EXPECT_EQ(settled.body["changeDue"], 149.0);
  const json& paid = settled.body["invoice"];
  EXPECT_EQ(paid["status"], "SETTLED");
  EXPECT_EQ(paid["balanceDue"], 0.0);
  EXPECT_EQ(paid["tipTotal"], 20.0);
  ASSERT_EQ(paid["payments"].size(), 2u);
  EXPECT_EQ(paid["payments"][0]["status"], "SUCCESS");
  EXPECT_EQ(paid["payments"][1]["referenceNo"], "884213");

  const json order = cashier.get("/orders/" + paid["orderId"].get<std::string>()).body;
  EXPECT_EQ(order["status"], "SETTLED");
  EXPECT_EQ(liveInvoices(order).at(0)["status"], "SETTLED");
  // A paid table is not free at once; it waits as DIRTY.
  EXPECT_EQ(tableStatus(cashier, "table-t1"), "DIRTY");

  // ₹1 would be more than the zero balance, yet the answer is that the bill is paid: its status is
  // looked at before the sums are.
  const HttpResult again = cashier.post(settlePath(invoice), {{"payments", {{{"mode", "CASH"}, {"amount", 1}}}}});
  EXPECT_EQ(again.body["error"]["message"], "This bill is already paid.");
}

TEST_F(SettleTest, RefusalsLeaveTheBillAsItWas) {
  SignedInTerminal cashier(cloud());
  const json invoice = billOn(cashier, "table-t2");
  // All cases run against the same bill of ₹651. A refusal that had taken money would change the
  // sums in the messages after it, for example the last one, where an empty list of payments
  // leaves the full ₹651.00 due.
  struct Case {
    json payments;
    const char* message;
  } cases[] = {
      {{{{"mode", "CASH"}, {"amount", 300}}}, "₹351.00 is still due on this bill. Add a payment for the rest."},
      {{{{"mode", "CASH"}, {"amount", 700}}}, "The payments come to ₹700.00, more than the ₹651.00 due on this bill."},
      {{{{"mode", "GIFT_VOUCHER"}, {"amount", 651}}}, "Type the voucher code."},
      {{{{"mode", "CORPORATE_CREDIT"}, {"amount", 651}, {"creditAccountId", "no-such-account"}}},
       "This dues account is not open any more."},
      {json::array(), "₹651.00 is still due on this bill. Add a payment for the rest."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payments.dump());
    const HttpResult refused = cashier.post(settlePath(invoice), {{"payments", c.payments}});
    EXPECT_EQ(refused.errorCode(), "VALIDATION_FAILED");
    EXPECT_EQ(refused.body["error"]["message"], c.message);
  }
  const json unchanged = cashier.get("/invoices/" + idOf(invoice)).body;
  EXPECT_EQ(unchanged["status"], "OPEN");
  EXPECT_EQ(unchanged["payments"].size(), 0u);
  // The version must not move on a refusal, or a counter that still holds the bill as it was would
  // be turned away as stale though nothing changed.
  EXPECT_EQ(unchanged["version"], invoice["version"]);
}

TEST_F(SettleTest, PartPaymentsLowerTheBalanceUntilTheRestSettles) {
  SignedInTerminal cashier(cloud());
  const json invoice = billOn(cashier, "table-t3");
  // This call takes a single payment as its body, not a list, and answers with the invoice itself.
  // The settle call takes a list and puts the invoice under "invoice", beside changeDue.
  const HttpResult part =
      cashier.post("/invoices/" + idOf(invoice) + "/payments", {{"mode", "UPI_STATIC"}, {"amount", 251}});
  ASSERT_EQ(part.status, 200) << part.text;
  EXPECT_EQ(part.body["status"], "OPEN");
  // 651 - 251 = 400. The bill stays OPEN until the balance reaches zero.
  EXPECT_EQ(part.body["balanceDue"], 400.0);

  // A settle based on the bill as it was before the part payment is stale.
  const HttpResult stale = cashier.post(
      settlePath(invoice), {{"version", invoice["version"]}, {"payments", {{{"mode", "CASH"}, {"amount", 400}}}}});
  // The ₹400 offered is exactly what is due by now, so only the old version can be the cause of
  // this refusal.
  EXPECT_EQ(stale.errorCode(), "STALE_VERSION");

  // The same payment passes once it carries the version that the part payment returned.
  const HttpResult rest = cashier.post(
      settlePath(invoice), {{"version", part.body["version"]}, {"payments", {{{"mode", "CASH"}, {"amount", 400}}}}});
  ASSERT_EQ(rest.status, 200) << rest.text;
  EXPECT_EQ(rest.body["invoice"]["status"], "SETTLED");
  // The paid amount covers both calls, 251 + 400.
  EXPECT_EQ(rest.body["invoice"]["paidAmount"], 651.0);
  EXPECT_EQ(rest.body["changeDue"], 0.0);
}

TEST_F(SettleTest, DuesAccountsTakeTheBillWithinTheirLimit) {
  SignedInTerminal cashier(cloud());
  // Reads the balance afresh from the service at each call. An account missing from the list gives
  // -1, which matches none of the balances expected below.
  const auto accountBalance = [&](const std::string& id) {
    for (const auto& a : cashier.get("/credit-accounts?all=false").body) {
      if (a["id"] == id) return a["balance"].get<double>();
    }
    return -1.0;
  };
  // Vikram Joshi owes ₹3,200 of a ₹10,000 limit.
  const json big = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t4", {{kLager, 27}}))).at(0);
  // 27 pints at ₹260 are ₹7,020, and ₹7,371 with 5 % VAT. Added to the ₹3,200 owed that makes
  // ₹10,571, above the limit of ₹10,000. The amount is read from the bill, so the limit is what
  // refuses it and not the sum of the payments.
  const HttpResult overLimit = cashier.post(
      settlePath(big),
      {{"payments", {{{"mode", "CORPORATE_CREDIT"}, {"amount", big["grandTotal"]}, {"creditAccountId", "credit-vikram-joshi"}}}}});
  EXPECT_EQ(overLimit.body["error"]["message"],
            "This would pass Vikram Joshi's limit of ₹10,000.00. Take part of it in cash or card.");
  // The refused payment must leave no trace on the account; the balance expected at the end of the
  // test builds on this.
  EXPECT_EQ(accountBalance("credit-vikram-joshi"), 3200.0);

  const json invoice = billOn(cashier, "table-t6");
  const HttpResult onDues = cashier.post(
      settlePath(invoice),
      {{"payments", {{{"mode", "CORPORATE_CREDIT"}, {"amount", 651}, {"creditAccountId", "credit-vikram-joshi"}}}}});
  ASSERT_EQ(onDues.status, 200) << onDues.text;
  // The request sent no reference. The service fills in the name of the account's holder.
  EXPECT_EQ(onDues.body["invoice"]["payments"][0]["referenceNo"], "Vikram Joshi");
  // 3,200 + 651 = 3,851, well within the limit.
  EXPECT_EQ(accountBalance("credit-vikram-joshi"), 3851.0);
}

TEST_F(SettleTest, AGiftVoucherPaysWhatIsLeftOnIt) {
  SignedInTerminal cashier(cloud());
  // DIWALI-1000 holds ₹1,000, BDAY-500 ₹500; SPENT-250 nothing.
  const json invoice = billOn(cashier, "table-b1");
  // The voucher code travels as the payment's referenceNo. The amount is given apart from it,
  // because a voucher may cover only part of a bill.
  const auto byVoucher = [&](const char* code, double amount) {
    return json{{"mode", "GIFT_VOUCHER"}, {"amount", amount}, {"referenceNo", code}};
  };
  struct Refusal {
    json payments;
    const char* message;
  } refusals[] = {
      {{byVoucher("NO-SUCH-CODE", 651)}, "This voucher code is not known. Check the code on the voucher."},
      {{byVoucher("SPENT-250", 651)}, "This voucher is used up or no longer valid."},
      {{byVoucher("BDAY-500", 651)}, "Only ₹500.00 is left on this voucher. Take the rest another way."},
      // Two payments on one voucher count together.
      {{byVoucher("BDAY-500", 300), byVoucher("bday-500", 351)}, "Only ₹200.00 is left on this voucher. Take the rest another way."},
  };
  // The last case shows how payments on one voucher add up: the first takes 300 of the 500, so the
  // second finds ₹200.00 left for its 351. The codes differ in case and still name the same
  // voucher. None of these refusals may use up any of BDAY-500, since the settlement below needs
  // all 500 of it.
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.message);
    const HttpResult refused = cashier.post(settlePath(invoice), {{"payments", refusal.payments}});
    EXPECT_EQ(refused.body["error"]["message"], refusal.message) << refused.text;
  }

  const HttpResult paid = cashier.post(
      settlePath(invoice), {{"payments", {byVoucher("bday-500", 500), {{"mode", "CASH"}, {"amount", 151}}}}});
  ASSERT_EQ(paid.status, 200) << paid.text;
  // The code was typed in small letters; the payment keeps it in the voucher's own spelling.
  EXPECT_EQ(paid.body["invoice"]["payments"][0]["referenceNo"], "BDAY-500");
  const json next = billOn(cashier, "table-b2");
  // With its 500 spent the voucher is answered as used up, and not as one with ₹0.00 left.
  EXPECT_EQ(cashier.post(settlePath(next), {{"payments", {byVoucher("BDAY-500", 651)}}}).body["error"]["message"],
            "This voucher is used up or no longer valid.");
  // A payment that covers the whole balance settles the bill even when it comes through the call
  // for part payments. The voucher holds ₹1,000, enough for the 651.
  const HttpResult part = cashier.post("/invoices/" + idOf(next) + "/payments", byVoucher("DIWALI-1000", 651));
  ASSERT_EQ(part.status, 200) << part.text;
  EXPECT_EQ(part.body["status"], "SETTLED");
}

// One payment posted to a room. It serves both as an entry in the list of a settle call and as the
// whole body of the call that adds a payment.
json toRoom(const char* room, double amount) { return {{"mode", "ROOM_POST"}, {"amount", amount}, {"roomNumber", room}}; }

// A failed ASSERT here ends only this helper, not the test that called it, so the test goes on
// with the feature in its former state.
void switchHotelFeature(const CloudProcess& cloud, bool on) {
  const auto run = cloud.command({"set-feature", "HOTEL_PMS", on ? "on" : "off"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(SettleTest, ARoomTakesPostingsWithinItsCreditLeft) {
  // The feature has to be on before the first rooms call, which is refused without it.
  switchHotelFeature(cloud(), true);
  SignedInTerminal owner(cloud(), kOwnerPin);
  const json rooms = owner.get("/hotel/rooms?checkedIn=true").body;
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0]["roomNumber"], "101");
  EXPECT_EQ(rooms[0]["guestName"], "Rahul Mehta");
  EXPECT_EQ(rooms[1]["creditLimit"], 5000.0);
  // Room 102 has 5,000 - 4,800 = 200 of credit left, the figure in the first refusal below.
  EXPECT_EQ(rooms[1]["postedAmount"], 4800.0);
  // Without the filter a third room is listed, one with nobody checked in.
  EXPECT_EQ(owner.get("/hotel/rooms").body.size(), 3u);

  const json invoice = billOn(owner, "table-b3");
  // Posting ₹651 passes the 200 left on room 102. Rooms 103 and 999 are answered in the same
  // words.
  struct Refusal {
    json payment;
    const char* message;
  } refusals[] = {
      {toRoom("102", 651), "Only ₹200.00 of credit is left on room 102. Lower the amount or take another payment."},
      {toRoom("103", 651), "No guest is checked in to room 103."},
      {toRoom("999", 651), "No guest is checked in to room 999."},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.message);
    const HttpResult refused = owner.post(settlePath(invoice), {{"payments", {refusal.payment}}});
    EXPECT_EQ(refused.body["error"]["message"], refusal.message) << refused.text;
  }
  SignedInTerminal cashier(cloud());
  // The amount is right and room 101 can take it, as the owner's posting below shows. What stops
  // this call is the right to post to a room, which this sign-in lacks although it may take cash.
  EXPECT_EQ(cashier.post(settlePath(invoice), {{"payments", {toRoom("101", 651)}}}).status, 403);

  // 200 + 451 = 651. The 200 brings room 102 to exactly its limit of ₹5,000, which is still
  // allowed.
  const HttpResult posted = owner.post(settlePath(invoice), {{"payments", {toRoom("102", 200), toRoom("101", 451)}}});
  ASSERT_EQ(posted.status, 200) << posted.text;
  EXPECT_EQ(posted.body["invoice"]["payments"][1]["referenceNo"], "Room 101");
  const json after = owner.get("/hotel/rooms?checkedIn=true").body;
  // Room 101 had 2,500 posted before: 2,500 + 451 = 2,951.
  EXPECT_EQ(after[0]["postedAmount"], 2951.0);
  EXPECT_EQ(after[1]["postedAmount"], 5000.0);
}

// The switch takes effect on the sessions already signed in.
TEST_F(SettleTest, RoomsAndRoomPostingFollowTheHotelFeature) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  const json invoice = billOn(owner, "table-b4");
  // Each call is held as a function and not as a result, so the same three requests can be sent
  // anew after each switch of the feature.
  struct Call {
    const char* name;
    std::function<HttpResult()> make;
  };
  const Call calls[] = {
      {"rooms", [&] { return owner.get("/hotel/rooms?checkedIn=true"); }},
      {"settle", [&] { return owner.post(settlePath(invoice), {{"payments", {toRoom("101", 651)}}}); }},
      {"add payment", [&] { return owner.post("/invoices/" + idOf(invoice) + "/payments", toRoom("101", 100)); }},
  };
  // Checks that the three ways to reach a room all give the same refusal. The feature's name in
  // the details lets a client tell this 403 from one for a missing right.
  const auto expectRefused = [&] {
    for (const auto& call : calls) {
      SCOPED_TRACE(call.name);
      const HttpResult refused = call.make();
      EXPECT_EQ(refused.status, 403) << refused.text;
      EXPECT_EQ(refused.errorCode(), "FORBIDDEN");
      EXPECT_EQ(refused.body["error"]["message"], "Hotel / Room Service is switched off for this restaurant.");
      EXPECT_EQ(refused.body["error"]["details"]["feature"], "HOTEL_PMS");
    }
  };
  // The owner signed in before this switch, so a refusal now means the running session follows it
  // without a new sign-in. Switching explicitly also frees the test from whatever state an earlier
  // one left.
  switchHotelFeature(cloud(), false);
  expectRefused();
  EXPECT_EQ(owner.get("/invoices/" + idOf(invoice)).body["status"], "OPEN");

  switchHotelFeature(cloud(), true);
  const HttpResult rooms = owner.get("/hotel/rooms?checkedIn=true");
  ASSERT_EQ(rooms.status, 200) << rooms.text;
  // The amount already posted is read, not written down as a number, because the test before also
  // posts to room 101.
  const double posted = rooms.body[0]["postedAmount"].get<double>();
  const HttpResult part = owner.post("/invoices/" + idOf(invoice) + "/payments", toRoom("101", 100));
  ASSERT_EQ(part.status, 200) << part.text;
  EXPECT_EQ(owner.get("/hotel/rooms?checkedIn=true").body[0]["postedAmount"], posted + 100);

  switchHotelFeature(cloud(), false);
  expectRefused();
  // 651 - 100 = 551. The posting made while the feature was on still counts, and the refused calls
  // before and after it took nothing.
  EXPECT_EQ(owner.get("/invoices/" + idOf(invoice)).body["balanceDue"], 551.0);
}

TEST_F(SettleTest, OnlyStaffWhoMayTakePaymentSettle) {
  SignedInTerminal cashier(cloud());
  const json invoice = billOn(cashier, "table-t7");
  SignedInTerminal captain(cloud(), kCaptainPin);
  // The payment matches the bill exactly, so the captain's lack of the right to take payment is
  // the only ground for refusal.
  const HttpResult refused = captain.post(settlePath(invoice), {{"payments", {{{"mode", "CASH"}, {"amount", 651}}}}});
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.errorCode(), "FORBIDDEN");
  EXPECT_EQ(cashier.get("/invoices/" + idOf(invoice)).body["status"], "OPEN");
}

TEST_F(SettleTest, TwoCountersSettlingOneBillAtOnceTakeOnePayment) {
  SignedInTerminal first(cloud()), second(cloud());
  const json invoice = billOn(first, "table-t8");
  // The socket is opened and its hello read before either counter pays, so the event of the
  // payment cannot pass before anyone listens.
  WsClient socket(cloud().port(), first.accessToken, first.outletId);
  ASSERT_TRUE(socket.readType("hello", kWaitCeiling));

  const json body = {{"payments", {{{"mode", "CASH"}, {"amount", 651}}}}};
  HttpResult results[2];
  // Each thread writes its own element of results, and the main thread reads the second one only
  // after the join, so the two need no lock.
  std::thread other([&] { results[1] = second.post(settlePath(invoice), body); });
  results[0] = first.post(settlePath(invoice), body);
  other.join();
  // Which counter wins is left to chance. The test only asks that exactly one does, then picks out
  // the other's answer.
  const int succeeded = (results[0].status == 200) + (results[1].status == 200);
  EXPECT_EQ(succeeded, 1) << results[0].text << results[1].text;
  const HttpResult& loser = results[0].status == 200 ? results[1] : results[0];
  // The late counter must be told that the bill is paid, whichever of the two it is. The body
  // carries no version, so the refusal cannot rest on a stale one.
  EXPECT_EQ(loser.body["error"]["message"], "This bill is already paid.");
  EXPECT_EQ(first.get("/invoices/" + idOf(invoice)).body["payments"].size(), 1u);

  const auto received = socket.readType("payment.received", kWaitCeiling);
  ASSERT_TRUE(received);
  EXPECT_EQ((*received)["payload"]["invoiceId"], invoice["id"]);
  EXPECT_TRUE((*received).contains("id"));
}

TEST_F(SettleTest, BillsAndTheirNumbersOutliveARestart) {
  SignedInTerminal before(cloud());
  const json invoice = billOn(before, "table-t5");
  // The answer is not checked here; the status read after the restart shows whether the payment
  // was taken and kept.
  before.post(settlePath(invoice), {{"payments", {{{"mode", "UPI_STATIC"}, {"amount", 651}, {"referenceNo", "41200987"}}}}});
  cloud().restart();

  // A new sign-in is made after the restart, and the session from before it is not used again.
  SignedInTerminal after(cloud());
  const json stored = after.get("/invoices/" + idOf(invoice)).body;
  EXPECT_EQ(stored["status"], "SETTLED");
  EXPECT_EQ(stored["payments"][0]["referenceNo"], "41200987");
  const json next = liveInvoices(billOrder(after, openTableOrder(after, "table-r6", {{kKebab}}))).at(0);
  // The numbers are compared as text. A count that began again with the restart would give the new
  // bill an equal or lower number.
  EXPECT_GT(next["invoiceNumber"].get<std::string>(), invoice["invoiceNumber"].get<std::string>());
}

}  // namespace
}  // namespace pantrova::cloud::testing
