// The shape of a payment before it is taken, and what payments must add up to.
#include "billing/payment_rules.h"

#include <gtest/gtest.h>

#include "http/api_error.h"
#include "support/devanagari_text.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;

// Turns both outcomes of checkedPayment into one string: the refusal's text, or an empty string
// when the payment passes. It also checks the error code, so a case that is refused for the right
// words under another code still fails.
std::string refusal(const json& wire, const std::vector<std::string>& modes = {}) {
  try {
    checkedPayment(wire, modes);
    return "";
  } catch (const http::ApiError& e) {
    EXPECT_EQ(e.code(), "VALIDATION_FAILED");
    return e.what();
  }
}

TEST(CheckedPaymentTest, RefusesWhatCannotBeTaken) {
  struct Case {
    json wire;
    // The modes the restaurant takes. An empty list refuses no mode on this ground, which is why
    // most cases leave it empty; the CARD_EDC case lists CASH and UPI_DYNAMIC and is refused for
    // not being among them.
    std::vector<std::string> modes;
    const char* message;
  } cases[] = {
      {{{"mode", "BARTER"}, {"amount", 10}}, {}, "Choose how the guest paid."},
      {{{"mode", "CASH"}, {"amount", 0}}, {}, "Each payment needs an amount above ₹0."},
      {{{"mode", "CASH"}, {"amount", -5}}, {}, "Each payment needs an amount above ₹0."},
      {{{"mode", "CASH"}, {"amount", 0.004}}, {}, "Each payment needs an amount above ₹0."},
      {{{"mode", "CASH"}, {"amount", 500}, {"tendered", 200}}, {}, "The cash handed over is less than the amount."},
      {{{"mode", "GIFT_VOUCHER"}, {"amount", 100}, {"referenceNo", "  "}}, {}, "Type the voucher code."},
      {{{"mode", "CORPORATE_CREDIT"}, {"amount", 100}}, {}, "Choose the dues account."},
      {{{"mode", "ROOM_POST"}, {"amount", 100}}, {}, "Choose the room to post to."},
      {{{"mode", "LOYALTY_WALLET"}, {"amount", 100}, {"customerId", "c1"}}, {}, "Type the OTP from the customer."},
      {{{"mode", "CARD_EDC"}, {"amount", 100}}, {"CASH", "UPI_DYNAMIC"}, "This restaurant does not take Card payments."},
      {{{"mode", "CARD_EDC"}, {"amount", 100}, {"tipAmount", -1}}, {}, "A tip cannot be below ₹0."},
  };
  // The amount 0.004 is above zero as typed but comes to 0 whole paise, so it gets the same answer
  // as 0. A voucher reference of two blanks counts as no code.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wire.dump());
    EXPECT_EQ(refusal(c.wire, c.modes), c.message);
  }
}

TEST(CheckedPaymentTest, KeepsEachModesFieldsInWholePaise) {
  // ₹333.335 is 33,333.5 paise and rounds up to 33,334. The change is then worked out from the
  // rounded amount: 50,000 - 33,334 = 16,666 paise.
  const TakenPayment cash = checkedPayment({{"mode", "CASH"}, {"amount", 333.335}, {"tendered", 500}}, {});
  EXPECT_EQ(cash.amount, engine::Paise::of(33334));
  EXPECT_EQ(cash.change(), engine::Paise::of(16666));
  // The wire copy stays in rupees, while amount and tip are held in paise.
  EXPECT_EQ(cash.wire["tendered"], 500.0);

  const TakenPayment exact = checkedPayment({{"mode", "CASH"}, {"amount", 347}}, {});
  // With no tendered field the cash counts as exact, so the change is zero and not an error.
  EXPECT_EQ(exact.change(), engine::Paise{});

  const TakenPayment card =
      checkedPayment({{"mode", "CARD_EDC"}, {"amount", 900}, {"tipAmount", 100}, {"referenceNo", " 4471 "}}, {});
  EXPECT_EQ(card.tip, engine::Paise::of(10000));
  // The blanks around the typed reference are cut before it is kept.
  EXPECT_EQ(card.wire["referenceNo"], "4471");
  EXPECT_EQ(card.wire["tipAmount"], 100.0);

  const TakenPayment noTip = checkedPayment({{"mode", "CARD_EDC"}, {"amount", 900}, {"tipAmount", 0}}, {});
  // A tip of 0 is accepted but kept as null, unlike a tip below 0, which is refused.
  EXPECT_TRUE(noTip.wire["tipAmount"].is_null());

  const TakenPayment wallet =
      checkedPayment({{"mode", "LOYALTY_WALLET"}, {"amount", 50}, {"customerId", "c1"}, {"walletOtp", "123456"}}, {});
  EXPECT_EQ(wallet.wire["customerId"], "c1");
}

// A reference is what the cashier types (a payer's name, a voucher code), in any script.
TEST(CheckedPaymentTest, AReferenceMayHave60CharactersInAnyScript) {
  // Devanagari characters take three bytes each in UTF-8, so a limit counted in bytes would
  // already refuse this text of 60.
  const json atLimit = {{"mode", "UPI_STATIC"}, {"amount", 100}, {"referenceNo", testing::devanagariText(60)}};
  EXPECT_EQ(refusal(atLimit), "");
  json pastLimit = atLimit;
  pastLimit["referenceNo"] = testing::devanagariText(61);
  EXPECT_EQ(refusal(pastLimit), "The reference can have at most 60 characters.");
}

TEST(CoverageTest, NeverMoreThanTheBalanceAndExactlyItWhenSettling) {
  const auto pay = [](std::int64_t paise) {
    TakenPayment p;
    p.amount = engine::Paise::of(paise);
    return p;
  };
  // The balance is ₹1,001.00. The last argument of checkCoverage tells settling (true), where the
  // payments must equal the balance, from a part payment (false), where they may fall short of it.
  const engine::Paise balance = engine::Paise::of(100100);
  EXPECT_NO_THROW(checkCoverage(balance, {pay(60000), pay(40100)}, true));
  EXPECT_NO_THROW(checkCoverage(balance, {pay(33400)}, false));
  EXPECT_NO_THROW(checkCoverage(engine::Paise{}, {}, true));  // a bill of ₹0
  try {
    // 100,100 - 33,400 leaves 66,700 paise, the ₹667.00 of the message. FAIL is reached only if
    // nothing was thrown.
    checkCoverage(balance, {pay(33400)}, true);
    FAIL() << "a short settlement was taken";
  } catch (const http::ApiError& e) {
    EXPECT_STREQ(e.what(), "₹667.00 is still due on this bill. Add a payment for the rest.");
  }
  try {
    // 100,000 + 200 is 100,200 paise, ₹1.00 too much. The upper limit holds for a part payment as
    // well, hence false here.
    checkCoverage(balance, {pay(100000), pay(200)}, false);
    FAIL() << "an overpayment was taken";
  } catch (const http::ApiError& e) {
    EXPECT_STREQ(e.what(), "The payments come to ₹1,002.00, more than the ₹1,001.00 due on this bill.");
  }
}

}  // namespace
}  // namespace pantrova::cloud::billing
