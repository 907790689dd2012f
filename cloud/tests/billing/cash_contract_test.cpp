// Shifts, the cash drawer and the bill's own documents over real HTTP.
#include <gtest/gtest.h>

#include "billing/order_fixture.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// These tests follow money from the shift through the settled bill to the drawer pulse and the
// receipt. Some of them change settings of the outlet, the shift requirement or the print mode,
// and set them to a known value again before they end.
class CashTest : public SharedCloud {};

TEST_F(CashTest, ACashierOpensOneShiftAndPaymentsBelongToIt) {
  SignedInTerminal cashier(cloud());
  // The test needs a cashier who starts without a shift; one left open by earlier work under the
  // same user would fail here.
  EXPECT_TRUE(cashier.get("/shifts/current").body.at("shift").is_null());
  EXPECT_EQ(cashier.post("/shifts/open", {{"openingFloat", -1}}).errorCode(), "VALIDATION_FAILED");

  const HttpResult opened = cashier.post("/shifts/open", {{"openingFloat", 2000}});
  // Accepts any success status, 200 and 201 alike.
  ASSERT_EQ(opened.status / 100, 2) << opened.text;
  EXPECT_EQ(opened.body["openingFloat"], 2000.0);
  EXPECT_EQ(opened.body["userName"], cashier.session["user"]["name"]);
  EXPECT_EQ(cashier.get("/shifts/current").body["shift"]["id"], opened.body["id"]);
  // The refusal is about the shift already open, not the float.
  EXPECT_EQ(cashier.post("/shifts/open", {{"openingFloat", 0}}).body["error"]["message"], "Your shift is already open.");

  // Another cashier's shift is their own.
  SignedInTerminal owner(cloud(), kOwnerPin);
  // The cashier's shift is still open at this point, so a null here shows that the lookup goes by
  // user and not by outlet.
  EXPECT_TRUE(owner.get("/shifts/current").body["shift"].is_null());
  SignedInTerminal captain(cloud(), kCaptainPin);
  EXPECT_EQ(captain.post("/shifts/open", {{"openingFloat", 0}}).status, 403);

  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t8", {{kKebab}}))).at(0);
  const json paid = cashier.post("/invoices/" + idOf(invoice) + "/settle",
                                 {{"payments", {{{"mode", "CASH"}, {"amount", invoice["grandTotal"]}}}}})
                        .body["invoice"];
  // The settle request names no shift; the service attaches the one open for the user who takes
  // the payment.
  EXPECT_EQ(paid["payments"][0]["shiftId"], opened.body["id"]);
}

TEST_F(CashTest, CashWaitsForAnOpenShiftWhenTheOutletAsksForOne) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  // The settings update carries the outlet's version, so it is read afresh on every call.
  // ASSERT_EQ needs a function returning void and on failure leaves only this lambda, not the
  // test.
  const auto requireShift = [&](bool on) {
    const json outlet = owner.get("/outlet").body;
    ASSERT_EQ(owner.call("PUT", "/outlet/settings", {{"version", outlet["version"]}, {"requireShiftForSettlement", on}}).status, 200);
  };
  requireShift(true);
  SignedInTerminal manager(cloud(), kManagerPin);
  const json invoice = liveInvoices(billOrder(manager, openTableOrder(manager, "table-t7", {{kKebab}}))).at(0);
  const std::string path = "/invoices/" + idOf(invoice) + "/settle";
  // The manager opens no shift in this test, which is what makes the cash payment fail.
  const HttpResult cash = manager.post(path, {{"payments", {{{"mode", "CASH"}, {"amount", invoice["grandTotal"]}}}}});
  EXPECT_EQ(cash.body["error"]["message"], "Cash needs an open cashier shift. Open your shift first.");
  // Same bill, same amount, only the mode differs. It also shows that the refused cash attempt
  // left the bill open for payment.
  const HttpResult card = manager.post(path, {{"payments", {{{"mode", "CARD_EDC"}, {"amount", invoice["grandTotal"]}}}}});
  EXPECT_EQ(card.status, 200) << card.text;
  // The checks above are EXPECTs so that the test gets this far; a fatal ASSERT would return early
  // and leave the requirement switched on.
  requireShift(false);
}

// Adds up the comparisons, each true one counting as 1. Callers compare a count from before with
// one from after, since other pulses may already be pending.
int drawerPulses(SignedInTerminal& terminal) {
  int count = 0;
  for (const auto& job : terminal.get("/print-jobs/pending").body) count += job["jobType"] == "DRAWER";
  return count;
}

TEST_F(CashTest, TheDrawerOpensWithoutASaleOnlyWithApproval) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  setPrintMode(owner, "AGENT");
  SignedInTerminal cashier(cloud());
  // Without a token the cashier is refused, and the details name the action that the manager must
  // approve.
  const HttpResult asked = cashier.post("/cash-drawer/open");
  EXPECT_EQ(asked.errorCode(), "APPROVAL_REQUIRED");
  EXPECT_EQ(asked.body["error"]["details"]["action"], "OPEN_DRAWER");
  const int before = drawerPulses(cashier);
  // A drawer approval is asked for by action alone, whereas voiding or reprinting a bill also
  // passes the bill's id.
  EXPECT_EQ(cashier.post("/cash-drawer/open", {{"approvalToken", managerApproval(cashier, "OPEN_DRAWER")}}).status, 204);
  EXPECT_EQ(drawerPulses(cashier), before + 1);

  // Printing through the print window, the pulse waits for the counter that asked.
  setPrintMode(owner, "BROWSER");
  EXPECT_EQ(owner.post("/cash-drawer/open").status, 204);
  int queued = 0;
  for (const auto& job : owner.get("/print-jobs?status=QUEUED").body) queued += job["jobType"] == "DRAWER";
  // Exactly one, so the pulse made earlier in AGENT mode must no longer be listed as queued.
  EXPECT_EQ(queued, 1);
}

TEST_F(CashTest, CashPaymentsOpenTheDrawerOthersDoNot) {
  SignedInTerminal owner(cloud(), kOwnerPin);
  setPrintMode(owner, "AGENT");
  // Both sales ask for the drawer with openDrawer set, so the payment mode alone decides whether
  // it opens.
  const auto settleOn = [&](const std::string& table, const std::string& mode) {
    const json invoice = liveInvoices(billOrder(owner, openTableOrder(owner, table, {{kShorba}}))).at(0);
    const HttpResult paid = owner.post("/invoices/" + idOf(invoice) + "/settle",
                                       {{"payments", {{{"mode", mode}, {"amount", invoice["grandTotal"]}}}}, {"openDrawer", true}});
    EXPECT_EQ(paid.status, 200) << paid.text;
  };
  const int before = drawerPulses(owner);
  settleOn("table-r1", "CARD_EDC");
  // Checked before the cash sale, so a pulse from the card payment cannot be mistaken for the cash
  // one.
  EXPECT_EQ(drawerPulses(owner), before);
  settleOn("table-r2", "CASH");
  EXPECT_EQ(drawerPulses(owner), before + 1);
  setPrintMode(owner, "BROWSER");
}

TEST_F(CashTest, ReceiptAndEBillOfABill) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-e2", {{kShorba}}))).at(0);
  const std::string base = "/invoices/" + idOf(invoice);

  const json receipt = cashier.get(base + "/receipt?duplicate=true").body;
  EXPECT_EQ(receipt["paperWidthMm"], 80);
  EXPECT_EQ(receipt["widthChars"], 48);
  bool duplicate = false, number = false;
  // The duplicate mark must be a line of its own, while the bill number may stand anywhere within
  // a line.
  for (const auto& line : receipt["lines"]) {
    duplicate = duplicate || line["text"] == "** DUPLICATE **";
    number = number || line["text"].get<std::string>().find(invoice["invoiceNumber"].get<std::string>()) != std::string::npos;
  }
  EXPECT_TRUE(duplicate);
  EXPECT_TRUE(number);

  const HttpResult sent = cashier.post(base + "/send", {{"channel", "WHATSAPP"}, {"to", "+91 98765 43210"}});
  ASSERT_EQ(sent.status, 200) << sent.text;
  // The country code and spaces are dropped, leaving the ten digits of the number.
  EXPECT_EQ(sent.body["to"], "9876543210");
  EXPECT_EQ(cashier.post(base + "/send", {{"channel", "WHATSAPP"}, {"to", "12345"}}).errorCode(), "VALIDATION_FAILED");
}

TEST_F(CashTest, DuesAccountsAreListed) {
  SignedInTerminal cashier(cloud());
  const json accounts = cashier.get("/credit-accounts?all=false").body;
  // Fatal, because both entries are indexed below.
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0]["name"], "Pinnacle Infotech Pvt Ltd");
  // Only the presence of each key is checked; a key holding null would pass too.
  for (const char* key : {"id", "name", "phone", "balance", "creditLimit", "overdue", "daysOutstanding"}) {
    EXPECT_TRUE(accounts[1].contains(key)) << key;
  }
}

}  // namespace
}  // namespace pantrova::cloud::testing
