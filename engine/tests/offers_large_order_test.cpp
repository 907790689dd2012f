// A large party order: the piece offers work on runs of pieces, so 40 000
// pieces cost no more than a few (engine_bench times it).
#include <gtest/gtest.h>

#include <string>

#include "pantrova/engine/offers.h"

using namespace pantrova::engine;

namespace {

// 40 lines of 999 pieces: thirty mains of ₹100, ₹101, … and ten desserts after them.
OffersInput partyOrder() {
  OffersInput input;
  input.context.clock = {3, 13 * 60};
  for (int i = 0; i < 40; ++i) {
    OfferLine line;
    line.id = "line" + std::to_string(i);
    line.itemId = "dish" + std::to_string(i);
    line.categoryId = i < 30 ? "mains" : "desserts";
    line.unitPrice = Paise::of(10'000 + 100 * i);
    line.quantity = MilliQty::units(999);
    input.lines.push_back(line);
  }
  return input;
}

Offer pieceOffer(const char* id, OfferKind kind, double priority, const char* category) {
  Offer o;
  o.id = id;
  o.kind = kind;
  o.priority = priority;
  if (*category) o.rule.on.categoryIds = {category};
  return o;
}

TEST(OffersOnALargeOrder, PartyOrderWithBuyGetBundleAndGift) {
  OffersInput input = partyOrder();
  // Buy 2 mains, get 1 main free: the free mains are bought mains too, so the
  // largest number of free pieces that fits (9 990) is far below the 29 970 on offer.
  Offer feast = pieceOffer("feast", OfferKind::BuyGet, 3, "mains");
  feast.rule.qty = 2, feast.rule.get = OfferTarget{{"mains"}, {}, {}};
  Offer bundle = pieceOffer("bundle", OfferKind::BundlePrice, 2, "desserts");
  bundle.rule.qty = 3, bundle.rule.price = Paise::of(25'000), bundle.rule.maxTimesPerBill = 3000;
  Offer gift = pieceOffer("gift", OfferKind::Gift, 1, "");
  gift.rule.giftItemId = "dish30";
  input.offers = {feast, bundle, gift};

  const auto result = evaluateOffers(input);
  ASSERT_TRUE(result.ok());
  const auto& applied = result.value().applied;
  ASSERT_EQ(applied.size(), 3u);
  // The free mains are the 9 990 cheapest: all pieces of the first ten lines.
  EXPECT_EQ(applied[0].amount, Paise::of(999 * (10 * 10'000 + 100 * 45)));
  EXPECT_EQ(applied[2].amount, Paise::of(13'000));  // one piece of the cheapest dessert
}

}  // namespace
