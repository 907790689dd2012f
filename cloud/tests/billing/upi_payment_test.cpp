// The dynamic UPI QR of a bill and the stand-in provider that reports its
// payment, played by a tester with `pantrova-cloud upi-pay` while the
// service runs: the bill settles and counters hear of it live.
#include <gtest/gtest.h>

#include "billing/order_fixture.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

// The guest's side is played by the upi-pay command, which runs beside the service and finds a
// bill by its number or its id. The counter's side goes over HTTP, so what the command did is
// judged by what the service then reports.
class UpiPaymentTest : public SharedCloud {
 protected:
  // A bill of ₹651 with a QR made for it.
  json billWithQr(SignedInTerminal& cashier, const std::string& table) {
    const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, table, {{kShorba, 2}, {kKebab}}))).at(0);
    const HttpResult qr = cashier.post("/invoices/" + idOf(invoice) + "/upi-qr");
    EXPECT_EQ(qr.status, 200) << qr.text;
    return invoice;
  }
  static std::string number(const json& invoice) { return invoice.at("invoiceNumber").get<std::string>(); }
};

TEST_F(UpiPaymentTest, TheStandInProviderReportsTheGuestsPaymentLive) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t1", {{kShorba, 2}, {kKebab}}))).at(0);
  // The QR is made here and not through billWithQr, because the test needs to look at the answer
  // itself.
  const HttpResult qr = cashier.post("/invoices/" + idOf(invoice) + "/upi-qr");
  ASSERT_EQ(qr.status, 200) << qr.text;
  EXPECT_EQ(qr.body["provider"], "STAND_IN");
  EXPECT_EQ(qr.body["amount"], 651.0);
  EXPECT_TRUE(qr.body["imageUrl"].is_null());
  // rfind with position 0 tests for a prefix only. The @ of the UPI ID has to be written as %40
  // within the link.
  EXPECT_EQ(qr.body["qrString"].get<std::string>().rfind("upi://pay?pa=kesarrasoi%40okhdfcbank&", 0), 0u) << qr.body.dump();

  // Listening starts before the payment is reported, or the event could be gone by the time the
  // socket is read.
  WsClient socket(cloud().port(), cashier.accessToken, cashier.outletId);
  ASSERT_TRUE(socket.readType("hello", kWaitCeiling));
  const auto paid = cloud().command({"upi-pay", number(invoice)});
  ASSERT_EQ(paid.exitCode, 0) << paid.output;
  // The text is matched only up to the UTR, which is not known beforehand; it is compared with the
  // stored payment further down.
  EXPECT_EQ(paid.output.rfind(number(invoice) + " paid ₹651.00 by UPI, UTR ", 0), 0u) << paid.output;
  EXPECT_NE(paid.output.find("; the bill is settled"), std::string::npos) << paid.output;

  const auto received = socket.readType("payment.received", kWaitCeiling);
  ASSERT_TRUE(received);
  EXPECT_EQ((*received)["payload"]["invoiceId"], invoice["id"]);
  // The event already carries the settled status, so a counter need not fetch the bill to learn
  // it.
  EXPECT_EQ((*received)["payload"]["status"], "SETTLED");
  EXPECT_EQ(tableStatus(cashier, "table-t1"), "DIRTY");

  const json settled = cashier.get("/invoices/" + idOf(invoice)).body;
  EXPECT_EQ(settled["status"], "SETTLED");
  ASSERT_EQ(settled["payments"].size(), 1u);
  EXPECT_EQ(settled["payments"][0]["mode"], "UPI_DYNAMIC");
  EXPECT_EQ(settled["payments"][0]["amount"], 651.0);
  const std::string utr = settled["payments"][0]["referenceNo"];
  EXPECT_EQ(utr.size(), 12u);
  // The UTR that the tester sees is the one kept as the payment's reference.
  EXPECT_NE(paid.output.find(utr), std::string::npos);
  EXPECT_EQ(cashier.get("/orders/" + settled["orderId"].get<std::string>()).body["status"], "SETTLED");

  // By its id as well as its number; a second payment of the same QR is refused.
  const auto again = cloud().command({"upi-pay", idOf(invoice)});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.output.find("This bill takes no more payments."), std::string::npos) << again.output;
}

TEST_F(UpiPaymentTest, APaymentIsRefusedWithoutAReportableQrForTheBalance) {
  SignedInTerminal cashier(cloud());
  const json noQr = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t2", {{kShorba}}))).at(0);
  const json partPaid = billWithQr(cashier, "table-t3");
  // The QR was made for ₹651, and this cash comes after it, so the QR now asks for more than the
  // ₹400 still due.
  ASSERT_EQ(cashier.post("/invoices/" + idOf(partPaid) + "/payments", {{"mode", "CASH"}, {"amount", 251}}).status, 200);
  struct Case {
    std::string invoice;
    const char* says;
  } cases[] = {
      {number(noQr), "No UPI QR is waiting on this bill. Show the QR on the counter first."},
      {number(partPaid), "The payments come to ₹651.00, more than the ₹400.00 due on this bill."},
      {"INV-99999", "No bill has the number or id INV-99999."},
  };
  // The three cases are a bill with no QR, a QR that no longer fits the balance, and a number that
  // no bill has. Each ends with exit code 1 and its own message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.invoice);
    const auto run = cloud().command({"upi-pay", c.invoice});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  // 651 - 251 = 400: the refused report added nothing to the cash already taken.
  EXPECT_EQ(cashier.get("/invoices/" + idOf(partPaid)).body["balanceDue"], 400.0);

  // A new QR is made for what is left, and only it can be paid.
  const HttpResult rest = cashier.post("/invoices/" + idOf(partPaid) + "/upi-qr");
  EXPECT_EQ(rest.body["amount"], 400.0);
  ASSERT_EQ(cloud().command({"upi-pay", number(partPaid)}).exitCode, 0);
  EXPECT_EQ(cashier.get("/invoices/" + idOf(partPaid)).body["status"], "SETTLED");
}

TEST_F(UpiPaymentTest, APlainUpiLinkIsConfirmedOnTheCounterNotReported) {
  SignedInTerminal cashier(cloud());
  // This setting stays in force until it is changed again, so the test puts STAND_IN back at its
  // end.
  ASSERT_EQ(cloud().command({"set-setting", "upiProvider", "UPI_INTENT"}).exitCode, 0);
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t4", {{kShorba}}))).at(0);
  const HttpResult qr = cashier.post("/invoices/" + idOf(invoice) + "/upi-qr");
  EXPECT_EQ(qr.body["provider"], "UPI_INTENT");
  const auto run = cloud().command({"upi-pay", number(invoice)});
  // The QR exists but belongs to a provider that reports no payment, so the command refuses it and
  // the bill stays open.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("This bill’s QR is a plain UPI link, whose payment nobody reports. Confirm it on the counter."),
            std::string::npos)
      << run.output;
  EXPECT_EQ(cashier.get("/invoices/" + idOf(invoice)).body["status"], "OPEN");

  // An outlet that never chose one has the stand-in's provider.
  ASSERT_EQ(cloud().command({"set-setting", "upiProvider", "null"}).exitCode, 0);
  // The new QR takes the place of the plain link on the same bill, which is why the command can
  // pay it now.
  EXPECT_EQ(cashier.post("/invoices/" + idOf(invoice) + "/upi-qr").body["provider"], "STAND_IN");
  ASSERT_EQ(cloud().command({"upi-pay", number(invoice)}).exitCode, 0);
  ASSERT_EQ(cloud().command({"set-setting", "upiProvider", "STAND_IN"}).exitCode, 0);
}

TEST_F(UpiPaymentTest, OnlyStaffWhoMayTakePaymentMakeAQr) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t6", {{kShorba}}))).at(0);
  SignedInTerminal captain(cloud(), kCaptainPin);
  EXPECT_EQ(captain.post("/invoices/" + idOf(invoice) + "/upi-qr").status, 403);
  // Storing null clears the UPI ID. It is saved again below, since the first test of this fixture
  // expects that very ID in its QR.
  ASSERT_EQ(cloud().command({"set-setting", "upiVpa", "null"}).exitCode, 0);
  const HttpResult noVpa = cashier.post("/invoices/" + idOf(invoice) + "/upi-qr");
  EXPECT_EQ(noVpa.body["error"]["message"], "The restaurant’s UPI ID is not saved yet, so no QR can be shown.");
  ASSERT_EQ(cloud().command({"set-setting", "upiVpa", "kesarrasoi@okhdfcbank"}).exitCode, 0);
}

}  // namespace
}  // namespace pantrova::cloud::testing
