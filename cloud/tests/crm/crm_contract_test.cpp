// Guests over real HTTP: lookup by mobile number, saving a new guest, and
// paying from the loyalty wallet with the OTP that reached the guest's phone.
#include <gtest/gtest.h>

#include "billing/order_fixture.h"
#include "kernel/time_text.h"
#include "store/database.h"
#include "support/devanagari_text.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;

class CrmTest : public SharedCloud {
 protected:
  // The last message the outbox holds for a number: what the guest's phone shows.
  static std::string lastMessageTo(const std::string& phone) {
    // Stays empty when no message fits, so a code cut from it has no characters, and a check for
    // six of them catches that.
    std::string text;
    // Opens the service's own data directory from the test. The codes have to be read there,
    // because the answer to the OTP request shows only a masked number.
    auto db = store::openDatabase(cloud().dataDir(), {});
    db->read([&](store::Transaction& tx) {
      // Several messages may have gone to one number. Ordering by rowid from the highest gives the
      // one stored last.
      auto& query = tx.prepare(
          "SELECT json_extract(record, '$.text') FROM crm_messages WHERE json_extract(record, '$.to') = ? "
          "ORDER BY rowid DESC LIMIT 1");
      query.bind(1, std::string_view(phone));
      if (query.step()) text = query.text(0);
    });
    return text;
  }
};

TEST_F(CrmTest, GuestsAreFoundByTheirMobileNumber) {
  SignedInTerminal cashier(cloud());
  // The first three spellings name one guest: the bare ten digits, the country code with blanks
  // (sent as %20), and a leading 0.
  struct Case {
    const char* typed;
    const char* expectedId;  // null: no such guest
  } cases[] = {
      {"9876543210", "cust-ananya-iyer"},
      {"+91%2098765%2043210", "cust-ananya-iyer"},
      {"09876543210", "cust-ananya-iyer"},
      {"9000000001", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const HttpResult found = cashier.get(std::string("/customers/lookup?phone=") + c.typed);
    ASSERT_EQ(found.status, 200) << found.text;
    if (c.expectedId) {
      EXPECT_EQ(found.body["id"], c.expectedId);
      EXPECT_EQ(found.body["walletBalance"], 350);
    } else {
      // An unknown number is no error: the answer is 200 with a null body. Only a number that
      // cannot be a mobile number, such as 12345 below, is refused.
      EXPECT_TRUE(found.body.is_null());
    }
  }
  EXPECT_EQ(cashier.get("/customers/lookup?phone=12345").errorCode(), "VALIDATION_FAILED");
}

TEST_F(CrmTest, ANewGuestIsSavedOncePerNumber) {
  SignedInTerminal cashier(cloud());
  // The blank inside the number and those around the name are dropped before saving, so the lookup
  // by the bare digits finds this guest.
  const HttpResult saved = cashier.post("/customers", {{"phone", "98230 11223"}, {"name", " Meera Shah "}});
  ASSERT_EQ(saved.status, 201) << saved.text;
  EXPECT_EQ(saved.body["phone"], "9823011223");
  EXPECT_EQ(saved.body["name"], "Meera Shah");
  EXPECT_EQ(cashier.get("/customers/lookup?phone=9823011223").body["id"], saved.body["id"]);

  const HttpResult twice = cashier.post("/customers", {{"phone", "9823011223"}, {"name", "M"}});
  EXPECT_EQ(twice.errorCode(), "CONFLICT");
  // The conflict names the guest who already has the number, so a counter can go on with that
  // record.
  EXPECT_EQ(twice.body["error"]["details"]["customerId"], saved.body["id"]);
  // Ten digits are not enough: Indian mobile numbers begin with 6 to 9, and this one begins with
  // 5.
  EXPECT_EQ(cashier.post("/customers", {{"phone", "5823011223"}}).errorCode(), "VALIDATION_FAILED");
}

// The customer dialog's "<visits> visits, last <date>" and "Usually orders".
TEST_F(CrmTest, VisitsAndFavouritesComeFromTheGuestsSettledOrders) {
  SignedInTerminal manager(cloud(), kManagerPin);
  const json guest = manager.post("/customers", {{"phone", "9811122233"}, {"name", "Kabir Rao"}}).body;
  const auto lookup = [&] { return manager.get("/customers/lookup?phone=9811122233").body; };
  // The starting point for a guest with no orders: the counts are 0, the list is empty, and the
  // last visit and the tier are null.
  const json fresh = lookup();
  EXPECT_EQ(fresh["visits"], 0);
  EXPECT_TRUE(fresh["lastVisitAt"].is_null());
  EXPECT_EQ(fresh["favouriteItemIds"], json::array());
  EXPECT_TRUE(fresh["tier"].is_null());
  EXPECT_EQ(fresh["points"], 0);

  // Makes one takeaway order for the guest, then cancels one dish and settles the bill if asked
  // to. It returns the order as first created when it stays open, and as read again after payment
  // when it is settled.
  const auto visit = [&](std::vector<std::string> dishes, bool settle, const std::string& cancelled = "") {
    json items = json::array();
    for (const auto& dish : dishes) items.push_back(cartLine(dish));
    // The dish to cancel is added last, so items.back() is its line when the cancel call needs the
    // id.
    if (!cancelled.empty()) items.push_back(cartLine(cancelled));
    json order = manager.post("/orders", {{"id", freshId("order")}, {"orderType", "TAKEAWAY"}, {"pax", 1},
                                          {"customerId", guest["id"]}, {"customerName", guest["name"]},
                                          {"customerPhone", guest["phone"]}, {"items", items}, {"fireKot", true}})
                     .body;
    // The cancelling comes before the billing, so the dish is off the order when its bill is made.
    if (!cancelled.empty()) {
      const auto done = manager.post(orderPath(order) + "/items/" + items.back()["id"].get<std::string>() + "/cancel",
                                     {{"reason", "Out of stock"}});
      EXPECT_EQ(done.status, 200) << done.text;
    }
    if (!settle) return order;
    const json invoice = liveInvoices(billOrder(manager, order)).at(0);
    const auto paid = manager.post("/invoices/" + idOf(invoice) + "/settle",
                                   {{"payments", {{{"mode", "CASH"}, {"amount", invoice["grandTotal"]}}}}});
    EXPECT_EQ(paid.status, 200) << paid.text;
    return manager.get(orderPath(order)).body;
  };
  visit({"item-dal-tadka", "item-jeera-rice"}, true);
  visit({"item-butter-naan", "item-dal-tadka"}, true);
  const json latest = visit({"item-butter-naan", "item-masala-chai"}, true, "item-gulab-jamun");
  ASSERT_EQ(latest["status"], "SETTLED");
  visit({"item-paneer-tikka", "item-paneer-tikka"}, false);  // still open: no visit yet

  const json known = lookup();
  EXPECT_EQ(known["visits"], 3);
  // The last visit is dated by when the order was created, not by when it was paid.
  EXPECT_EQ(known["lastVisitAt"], latest["createdAt"]);
  // By visits, then the most recent; the cancelled dessert and the open order count for nothing.
  EXPECT_EQ(known["favouriteItemIds"],
            (json{"item-butter-naan", "item-dal-tadka", "item-masala-chai", "item-jeera-rice"}));

  const json member = manager.get("/customers/lookup?phone=9876543210").body;
  EXPECT_EQ(member["tier"], "GOLD");
  EXPECT_EQ(member["points"], 420);
  EXPECT_EQ(member["allergies"], "Peanuts");
}

// The demo's regular came with 23 visits from the outlet's earlier register:
// they count with the visits here, and the dishes counted here come first.
TEST_F(CrmTest, ARegularsEarlierVisitsCountWithTheVisitsHere) {
  SignedInTerminal manager(cloud(), kManagerPin);
  const auto lookup = [&] { return manager.get("/customers/lookup?phone=9876543210").body; };
  // The figures here hold only as long as no other test settles an order for this guest. The other
  // tests of this fixture only look her up.
  const json before = lookup();
  EXPECT_EQ(before["visits"], 23);
  // The count brought over is already part of visits, and the answer does not show it as a field
  // of its own.
  EXPECT_FALSE(before.contains("earlierVisits"));
  EXPECT_EQ(before["favouriteItemIds"], (json{"item-butter-chicken", "item-garlic-naan", "item-dal-makhani",
                                              "item-masala-chaas", "item-gulab-jamun"}));
  // Seeded six days before the service's clock, whenever it was seeded.
  const auto lastVisit = kernel::parseIsoTime(before["lastVisitAt"].get<std::string>());
  // The age is measured against the service's own clock, not the clock of the test.
  const auto now = kernel::parseIsoTime(manager.get("/bootstrap").body["serverTime"].get<std::string>());
  ASSERT_TRUE(lastVisit && now);
  // The cast drops the part of an hour, so the two checks below accept 144 whole hours and nothing
  // else. That leaves just under an hour between seeding and this line.
  const auto ago = std::chrono::duration_cast<std::chrono::hours>(*now - *lastVisit).count();
  EXPECT_GE(ago, 6 * 24);
  EXPECT_LT(ago, 6 * 24 + 1);

  json order = manager.post("/orders", {{"id", freshId("order")}, {"orderType", "TAKEAWAY"}, {"pax", 1},
                                        {"customerId", "cust-ananya-iyer"}, {"customerName", "Ananya Iyer"},
                                        {"customerPhone", "9876543210"}, {"items", {cartLine("item-jeera-rice")}},
                                        {"fireKot", true}})
                   .body;
  const json invoice = liveInvoices(billOrder(manager, order)).at(0);
  const auto paid = manager.post("/invoices/" + idOf(invoice) + "/settle",
                                 {{"payments", {{{"mode", "CASH"}, {"amount", invoice["grandTotal"]}}}}});
  ASSERT_EQ(paid.status, 200) << paid.text;

  const json after = lookup();
  // 23 earlier visits and the one just settled.
  EXPECT_EQ(after["visits"], 24);
  EXPECT_EQ(after["lastVisitAt"], order["createdAt"]);
  // The rice comes first after a single visit here, ahead of the dishes brought over. The list
  // holds five, so the dessert that stood last drops out.
  EXPECT_EQ(after["favouriteItemIds"], (json{"item-jeera-rice", "item-butter-chicken", "item-garlic-naan",
                                             "item-dal-makhani", "item-masala-chaas"}));
  // The bill was paid in cash, so the wallet keeps its balance.
  EXPECT_EQ(after["walletBalance"], 350);
}

TEST_F(CrmTest, AGuestsNameInDevanagariMayHave80Characters) {
  SignedInTerminal cashier(cloud());
  const HttpResult tooLong = cashier.post("/customers", {{"phone", "98230 11224"}, {"name", devanagariText(81)}});
  EXPECT_EQ(tooLong.errorCode(), "VALIDATION_FAILED");
  EXPECT_EQ(tooLong.body["error"]["message"], "The name can have at most 80 characters.");
  // The limit counts characters; these 80 take 240 bytes in UTF-8. The number is the one just
  // refused, so this also shows that the refused try saved no guest, or the answer would be a
  // conflict.
  const HttpResult saved = cashier.post("/customers", {{"phone", "98230 11224"}, {"name", devanagariText(80)}});
  ASSERT_EQ(saved.status, 201) << saved.text;
  EXPECT_EQ(saved.body["name"], devanagariText(80));
}

TEST_F(CrmTest, TheWalletPaysWithTheGuestsOtpOnce) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t5", {{kShorba}}))).at(0);
  // ₹180 and 5 % GST of ₹9 make the 189 that the payments below offer.
  ASSERT_EQ(invoice["grandTotal"], 189.0);
  const std::string base = "/invoices/" + idOf(invoice);
  const HttpResult sent = cashier.post(base + "/wallet-otp", {{"customerId", "cust-priya-nair"}});
  ASSERT_EQ(sent.status, 200) << sent.text;
  // The counter sees only the last four digits of the number that the code went to.
  EXPECT_EQ(sent.body["to"], "XXXXXX2108");
  // The message opens with the six digits of the code.
  const std::string code = lastMessageTo("9765432108").substr(0, 6);
  ASSERT_EQ(code.size(), 6u);

  const auto pay = [&](const std::string& otp, double amount) {
    return cashier.post(base + "/settle", {{"payments", {{{"mode", "LOYALTY_WALLET"}, {"amount", amount},
                                                          {"customerId", "cust-priya-nair"}, {"walletOtp", otp}}}}});
  };
  // Picks a code that is sure to differ from the real one, which might itself be 000000.
  const std::string wrong = code == "000000" ? "111111" : "000000";
  // One wrong try does not use up the code: the right one still passes directly after it.
  EXPECT_EQ(pay(wrong, 189).errorCode(), "VALIDATION_FAILED");
  const HttpResult paid = pay(code, 189);
  ASSERT_EQ(paid.status, 200) << paid.text;
  EXPECT_EQ(paid.body["invoice"]["status"], "SETTLED");
  EXPECT_FALSE(paid.body["invoice"]["payments"][0].contains("walletOtp"));
  // The wallet held ₹1,200, and 1,200 - 189 = 1,011.
  EXPECT_EQ(cashier.get("/customers/lookup?phone=9765432108").body["walletBalance"], 1011.0);
  // The OTP never lies in the bill's records, nor in the outbox once spent.
  EXPECT_EQ(paid.text.find(code), std::string::npos);
  EXPECT_EQ(lastMessageTo("9765432108").find(code), std::string::npos);
  // By now the code is spent and the bill is paid as well. Either is ground enough to refuse, so
  // the check accepts any status in the 400s.
  EXPECT_EQ(pay(code, 1).status / 100, 4);
}

TEST_F(CrmTest, FiveWrongTriesEndTheOtp) {
  SignedInTerminal cashier(cloud());
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t7", {{kShorba}}))).at(0);
  const std::string base = "/invoices/" + idOf(invoice);
  ASSERT_EQ(cashier.post(base + "/wallet-otp", {{"customerId", "cust-priya-nair"}}).status, 200);
  const std::string code = lastMessageTo("9765432108").substr(0, 6);
  const std::string wrong = code == "000000" ? "111111" : "000000";
  const auto pay = [&](const std::string& otp) {
    return cashier.post(base + "/payments", {{"mode", "LOYALTY_WALLET"}, {"amount", 50},
                                             {"customerId", "cust-priya-nair"}, {"walletOtp", otp}});
  };
  // Each wrong code is answered alike, the fifth no differently from the first.
  for (int attempt = 0; attempt < 5; ++attempt) EXPECT_EQ(pay(wrong).errorCode(), "VALIDATION_FAILED");
  // The right code comes too late as the sixth try. Without this end to the tries a code of six
  // digits could be found by trying on.
  EXPECT_EQ(pay(code).errorCode(), "VALIDATION_FAILED");
  // ₹50 would have fitted the balance of ₹189, so an empty list shows that none of the six tries
  // was taken.
  EXPECT_EQ(cashier.get(base).body["payments"].size(), 0u);
}

TEST_F(CrmTest, TheWalletCannotPayMoreThanItHolds) {
  SignedInTerminal cashier(cloud());
  // Aditya Kulkarni has ₹75.50.
  const json invoice = liveInvoices(billOrder(cashier, openTableOrder(cashier, "table-t6", {{kShorba}}))).at(0);
  const std::string base = "/invoices/" + idOf(invoice);
  ASSERT_EQ(cashier.post(base + "/wallet-otp", {{"customerId", "cust-aditya-kulkarni"}}).status, 200);
  // The code is the right one and the ₹100 is below the ₹189 due, so what the wallet holds is the
  // only thing that can stop this payment.
  const std::string code = lastMessageTo("9922334455").substr(0, 6);
  const HttpResult refused = cashier.post(
      base + "/payments", {{"mode", "LOYALTY_WALLET"}, {"amount", 100}, {"customerId", "cust-aditya-kulkarni"}, {"walletOtp", code}});
  EXPECT_EQ(refused.body["error"]["message"], "Aditya Kulkarni has only ₹75.50 in the wallet.");
  // The refusal takes nothing, not even the ₹75.50 that was there.
  EXPECT_EQ(cashier.get("/customers/lookup?phone=9922334455").body["walletBalance"], 75.5);
}

}  // namespace
}  // namespace pantrova::cloud::testing
