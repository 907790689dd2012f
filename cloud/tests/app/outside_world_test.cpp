// The tester plays the guests under a running service: a call from a table
// reaches the counters live, the wallet OTP a guest received is read back
// (and never stands in the service's log), and the e-bills sent are listed.
#include <gtest/gtest.h>

#include "billing/order_fixture.h"
#include "support/ws_client.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

class OutsideWorld : public SharedCloud {};

TEST_F(OutsideWorld, AGuestsTableCallArrivesLive) {
  SignedInTerminal cashier(cloud());
  WsClient socket(cloud().port(), cashier.accessToken, cashier.outletId);
  // The hello is awaited before the call is made. It shows that the socket is connected, so the
  // event cannot be sent while nobody is listening yet.
  ASSERT_TRUE(socket.readType("hello", kWaitCeiling));
  const auto called = cloud().command({"table-call", "T5", "water"});
  ASSERT_EQ(called.exitCode, 0) << called.output;
  // rfind with position 0 can match at the start alone, which makes this a "begins with" check;
  // what follows the prefix is left open. The lower-case "water" of the command comes back as
  // WATER.
  EXPECT_EQ(called.output.rfind("Table T5: WATER call ", 0), 0u) << called.output;

  const auto event = socket.readType("table.call", kWaitCeiling);
  ASSERT_TRUE(event);
  EXPECT_EQ((*event)["payload"]["tableCode"], "T5");
  EXPECT_EQ((*event)["payload"]["callType"], "WATER");
  EXPECT_EQ((*event)["payload"]["status"], "OPEN");
  const json open = cashier.get("/table-calls?status=OPEN").body;
  // Expects no other open call at the outlet when the test starts; a call left open earlier would
  // make this 2.
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]["tableId"], "table-t5");
  ASSERT_EQ(cloud().command({"table-call", "table-t2", "BILL"}).exitCode, 0);  // by the table's id too

  struct Refusal {
    std::vector<std::string> args;
    const char* says;
  } refusals[] = {
      {{"table-call", "T5", "DESSERT"}, "Choose waiter, water or bill."},
      {{"table-call", "T99", "WAITER"}, "This table no longer exists."},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.says);
    const auto run = cloud().command(refusal.args);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(refusal.says), std::string::npos) << run.output;
  }
  // One call from T5 and one from table-t2 make two; the refused calls added none.
  EXPECT_EQ(cashier.get("/table-calls?status=OPEN").body.size(), 2u);
}

TEST_F(OutsideWorld, TheWalletOtpIsReadByTheTesterAndNeverLogged) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t7", {{kShorba}}))).at(0);
  // Asked before any OTP was requested, so there is nothing to show. The message also proves that
  // the space is dropped: "97654 32108" is looked up as 9765432108.
  const auto none = cloud().command({"wallet-otp", "97654 32108"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_NE(none.output.find("No wallet OTP is waiting for 9765432108."), std::string::npos) << none.output;

  const std::string base = "/invoices/" + idOf(invoice);
  ASSERT_EQ(cashier.post(base + "/wallet-otp", {{"customerId", "cust-priya-nair"}}).status, 200);
  // The same guest's number in a third spelling: country code and space are dropped, so it finds
  // the OTP that was sent for the customer's id.
  const auto read = cloud().command({"wallet-otp", "+91 97654 32108"});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  const std::string code = read.output;
  // The command prints the bare code, six digits with no label or line end. That lets the output
  // go unchanged into the settlement below.
  ASSERT_EQ(code.size(), 6u) << code;
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
  EXPECT_EQ(cloud().output().find(code), std::string::npos) << "the OTP stands in the service's log";

  // Paying with the code proves that it is the one the service expects, not just six digits of the
  // right shape. It also spends the code, which the next check relies on.
  const HttpResult paid = cashier.post(base + "/settle", {{"payments", {{{"mode", "LOYALTY_WALLET"}, {"amount", 189},
                                                                          {"customerId", "cust-priya-nair"}, {"walletOtp", code}}}}});
  ASSERT_EQ(paid.status, 200) << paid.text;
  EXPECT_EQ(cloud().command({"wallet-otp", "9765432108"}).exitCode, 1) << "a spent OTP is not shown again";
  EXPECT_EQ(cloud().command({"wallet-otp", "12345"}).exitCode, 1);
}

TEST_F(OutsideWorld, TheEBillsSentAreListed) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t8", {{kKebab}}))).at(0);
  ASSERT_EQ(cashier.post("/invoices/" + idOf(invoice) + "/send", {{"channel", "WHATSAPP"}, {"to", "98765 43210"}}).status, 200);
  const auto listed = cloud().command({"sent-bills"});
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  std::vector<json> lines;
  std::size_t from = 0;
  // Takes the output apart line by line, one JSON object to a line. For the last line without a
  // line end, `end` is npos; substr then cuts the length to what is left, and `from` is set to the
  // size so the loop stops. A final line end also stops it, without parsing an empty line.
  while (from < listed.output.size()) {
    const std::size_t end = listed.output.find('\n', from);
    lines.push_back(json::parse(listed.output.substr(from, end - from)));
    from = end == std::string::npos ? listed.output.size() : end + 1;
  }
  ASSERT_FALSE(lines.empty());
  // The list runs from oldest to newest, so the bill just sent is the last one, whatever was sent
  // before it.
  const json& last = lines.back();
  // Typed as "98765 43210" and kept without the space.
  EXPECT_EQ(last["to"], "9876543210");
  EXPECT_EQ(last["invoiceNumber"], invoice["invoiceNumber"]);
  EXPECT_EQ(last["invoiceId"], invoice["id"]);
  EXPECT_EQ(last["text"], "Your bill " + invoice["invoiceNumber"].get<std::string>() + " from Kesar Rasoi: ₹273.00. Thank you!");
  EXPECT_TRUE(last["sentAt"].is_string());
}

}  // namespace
}  // namespace pantrova::cloud::testing
