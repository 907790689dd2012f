// The piece offers work on runs of equal pieces; here they are checked
// against a literal piece-by-piece version on small carts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "offers/piece_offers.h"

using namespace pantrova::engine;
using namespace pantrova::engine::offers;

namespace {

// ---- The literal version: one entry per piece. ----

struct Piece {
  std::size_t line;
  // Candidates are ordered by unit, while discounts are taken from reducible, which may include
  // add-ons, so the two can differ.
  Paise unit, reducible;
};

// Expands each cart line that is eligible, wanted and not excluded into one entry for each piece
// still available. Since state.available already lacks what earlier offers took, a line of 3 with
// 1 taken gives 2 entries. The result runs from the dearest unit to the cheapest, an order the
// functions below rely on.
std::vector<Piece> literalCandidates(const PreparedOffer& offer, const Cart& cart, const PieceState& state,
                                     const std::function<bool(std::size_t)>& wanted) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < cart.size(); ++i) {
    if (state.excluded[i] || !offer.eligible(i) || !wanted(i)) continue;
    const auto& f = cart.facts(i);
    for (std::int64_t k = 0; k < state.available[i]; ++k) {
      pieces.push_back({i, f.unit, offer.rule().addOnsIncluded ? f.unitWithAddOns : f.unit});
    }
  }
  // The sort must be stable: pieces of equal unit keep cart order, so when the list is read from
  // its cheap end the last line gives first. With three lines at 100, the free piece comes from
  // the third.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.unit > b.unit; });
  return pieces;
}

struct LiteralUse {
  LineAmounts amounts;
  std::vector<std::int64_t> consumed;
  // Both vectors hold one entry per cart line, zero where the offer does not touch the line, so
  // they compare directly with the fast result.
  explicit LiteralUse(std::size_t lines) : amounts(lines), consumed(lines, 0) {}
  void take(const Piece& p) { ++consumed[p.line]; }
  // The percentage is taken on a single piece and added up afterwards, so any rounding happens per
  // piece. A reduced piece also counts as consumed.
  void reduce(const Piece& p, BasisPoints percent) {
    amounts[p.line] += percentOf(p.reducible, capAtHundred(percent));
    take(p);
  }
};

// Matched on the texts, apart from the catalog's numbering of names.
bool targets(const PreparedOffer& offer, const Cart& cart, std::size_t i, const OfferTarget& target) {
  return offer.eligible(i) && target.matches(cart.line(i).itemId, cart.line(i).categoryId);
}

// Without a limit all groups that fit are allowed. A limit of 3 cuts 5 groups to 3, and zero or a
// negative limit allows none.
std::int64_t limitOf(const OfferRule& rule, std::int64_t count) {
  return rule.maxTimesPerBill ? std::min(std::max<std::int64_t>(*rule.maxTimesPerBill, 0), count) : count;
}

// Without a get target, one list is cut into groups of bought and free pieces. With one, two lists
// may hold the same pieces, and the largest count that leaves enough to buy is searched for. If
// nothing fits, the use stays all zero.
LiteralUse literalBuyGet(const PreparedOffer& o, const Cart& cart, const PieceState& state) {
  const OfferRule& rule = o.rule();
  LiteralUse use(cart.size());
  const auto on = [&](std::size_t i) { return targets(o, cart, i, rule.on); };
  std::vector<Piece> buy = literalCandidates(o, cart, state, on);
  const std::int64_t qty = atLeastOne(rule.qty), getQty = atLeastOne(rule.getQty);
  if (!rule.get) {
    const auto groups = limitOf(rule, static_cast<std::int64_t>(buy.size()) / (qty + getQty));
    // The dearest pieces of each group are paid and its last getQty reduced. For buy 2 get 1 on
    // units 500, 500, 400, 400, 300, 300, positions 2 and 5 are free, which saves 700. Pieces
    // after the last full group are not consumed.
    for (std::int64_t p = 0; p < groups * (qty + getQty); ++p) {
      if (p % (qty + getQty) >= qty)
        use.reduce(buy[p], buyGetPercent(rule));
      else
        use.take(buy[p]);
    }
    return use;
  }
  std::vector<Piece> get =
      literalCandidates(o, cart, state, [&](std::size_t i) { return targets(o, cart, i, *rule.get); });
  std::reverse(get.begin(), get.end());  // cheapest first
  // Counts down so that the first fit is the largest. With twelve pieces in both lists, buy 3 get
  // 2 starts at 12 / 2 = 6. Three rounds would leave 6 pieces where 9 must be bought; two leave 8
  // where 6 are needed, so four pieces become free.
  for (std::int64_t j = limitOf(rule, static_cast<std::int64_t>(get.size()) / getQty); j >= 1; --j) {
    std::vector<Piece> left = buy;
    for (std::int64_t k = 0; k < j * getQty; ++k) {
      // A free piece cannot also be bought, so one piece of its line leaves the buy list. Pieces
      // of one line are alike, so it does not matter which one goes. When the line is not among
      // the bought ones, nothing is removed.
      auto same =
          std::find_if(left.begin(), left.end(), [&](const Piece& p) { return p.line == get[k].line; });
      if (same != left.end()) left.erase(same);
    }
    if (static_cast<std::int64_t>(left.size()) < j * qty) continue;
    for (std::int64_t k = 0; k < j * getQty; ++k) use.reduce(get[k], buyGetPercent(rule));
    // Bought pieces are the dearest of those left. They earn no discount but are consumed, which
    // keeps later offers from using them.
    for (std::int64_t k = 0; k < j * qty; ++k) use.take(left[k]);
    break;
  }
  return use;
}

// Takes full groups from the dearest piece down and gives each the difference between its pieces
// and the bundle price. An offer without a price, or pieces left over from the last full group,
// change nothing.
LiteralUse literalBundle(const PreparedOffer& o, const Cart& cart, const PieceState& state) {
  const OfferRule& rule = o.rule();
  LiteralUse use(cart.size());
  if (!rule.price) return use;
  const auto pieces =
      literalCandidates(o, cart, state, [&](std::size_t i) { return targets(o, cart, i, rule.on); });
  const std::int64_t size = atLeastOne(rule.qty);
  const auto groups = limitOf(rule, static_cast<std::int64_t>(pieces.size()) / size);
  for (std::int64_t g = 0; g < groups; ++g) {
    std::vector<Paise> units;
    for (std::int64_t k = 0; k < size; ++k) units.push_back(pieces[g * size + k].reducible);
    Paise saving;
    for (auto u : units) saving += u;
    saving -= *rule.price;
    // The first group that saves nothing ends the offer, and neither it nor later groups are
    // consumed. At 200 a pair, 150 + 120 saves 70, two pairs of 120 save 40 each, and 90 + 90
    // stops the loop.
    if (saving.count() <= 0) break;
    // The group's saving is shared out by the pieces' reducible amounts, so a bundle across two
    // lines gives each line its part and the parts still add up to the saving.
    const auto shares = allocateLargestRemainder(saving, units);
    for (std::int64_t k = 0; k < size; ++k) {
      use.amounts[pieces[g * size + k].line] += shares[k];
      use.take(pieces[g * size + k]);
    }
  }
  return use;
}

// Gives away the cheapest pieces of the gift dish at full discount. The dish is matched by item id
// alone; the on target is not consulted here.
LiteralUse literalGift(const PreparedOffer& o, const Cart& cart, const PieceState& state) {
  const OfferRule& rule = o.rule();
  LiteralUse use(cart.size());
  if (!rule.giftItemId) return use;
  const auto pieces = literalCandidates(
      o, cart, state, [&](std::size_t i) { return cart.line(i).itemId == *rule.giftItemId; });
  // Unlike limitOf, a missing limit or one below 1 still gives one gift.
  const std::int64_t limit = rule.maxTimesPerBill && *rule.maxTimesPerBill >= 1 ? *rule.maxTimesPerBill : 1;
  const auto count = static_cast<std::int64_t>(pieces.size());
  // The cheapest pieces are at the end of the list. The lower bound of 0 covers a cart with fewer
  // gift pieces than the limit, where all of them become free.
  for (std::int64_t k = std::max<std::int64_t>(count - limit, 0); k < count; ++k) {
    use.reduce(pieces[k], BasisPoints::hundredPercent());
  }
  return use;
}

// Gift is the default branch, so an offer of another kind would be handled as a gift; the
// scenarios here use only the three kinds.
LiteralUse literalUse(const PreparedOffer& o, const Cart& cart, const PieceState& state) {
  switch (o.kind()) {
    case OfferKind::BuyGet:
      return literalBuyGet(o, cart, state);
    case OfferKind::BundlePrice:
      return literalBundle(o, cart, state);
    default:
      return literalGift(o, cart, state);
  }
}

// ---- Comparison. ----

struct Scenario {
  OffersInput input;
  Offer offer;
  std::vector<std::int64_t> taken;  // pieces already used by earlier offers, per line
  // Left empty, this means that no line is excluded.
  std::vector<bool> excluded;
};

// Runs both versions; returns the fast version's total.
Paise expectSameUse(const Scenario& s) {
  const OfferCatalog catalog(std::span<const Offer>(&s.offer, 1));
  const Cart cart(s.input, catalog);
  const PreparedOffer prepared = prepareOffer(catalog.terms().front(), cart);
  PieceState state(cart, s.excluded.empty() ? std::vector<bool>(cart.size(), false) : s.excluded);
  // An empty or short list leaves the remaining lines untouched. An entry must not exceed the
  // line's pieces, or the count available would go negative.
  for (std::size_t i = 0; i < s.taken.size(); ++i) state.available[i] -= s.taken[i];
  const PieceUse fast = pieceOfferUse(prepared, cart, state);
  const LiteralUse literal = literalUse(prepared, cart, state);
  // Amounts and consumed pieces are compared line by line, because an equal total could hide a
  // discount placed on the wrong line.
  EXPECT_EQ(fast.amounts, literal.amounts);
  EXPECT_EQ(fast.consumed, literal.consumed);
  return sumOf(fast.amounts);
}

// Quantity is in thousandths: 3000 is three pieces, while 1500 is no whole number and gives the
// piece offers nothing.
OfferLine pieceLine(std::size_t index, std::int64_t unitPaise, std::int64_t milliQty,
                    const std::string& category) {
  OfferLine l;
  l.id = "l" + std::to_string(index);
  l.itemId = "dish" + std::to_string(index % 3);  // repeated dishes: several lines can hold the gift
  l.categoryId = category;
  l.unitPrice = Paise::of(unitPaise);
  l.quantity = MilliQty::of(milliQty);
  return l;
}

Offer pieceOffer(OfferKind kind, std::int64_t qty, std::int64_t getQty) {
  Offer o;
  o.id = "o";
  o.kind = kind;
  o.rule.qty = qty;
  o.rule.getQty = getQty;
  return o;
}

// The totals are worked out by hand, so an error shared by both versions would still show.
TEST(PieceOffersMatchLiteral, ChosenCarts) {
  struct LineSpec {
    std::int64_t unitPaise, milliQty;
    const char* category;
  };
  struct Case {
    const char* name;
    std::vector<LineSpec> lines;
    Offer offer;
    std::vector<std::int64_t> taken;  // per line, by earlier offers
    Paise total;
  };
  // These helpers take the offer by value and return the changed copy, so the shared base offers
  // stay as they are.
  auto withGet = [](Offer o, const char* get) { return o.rule.get = OfferTarget{{get}, {}, {}}, o; };
  auto priced = [](Offer o, std::int64_t price) { return o.rule.price = Paise::of(price), o; };
  auto gift = [](Offer o, std::int64_t times) {
    return o.rule.giftItemId = "dish0", o.rule.maxTimesPerBill = times, o;
  };
  const Offer buy1get1 = pieceOffer(OfferKind::BuyGet, 1, 1), buy2get1 = pieceOffer(OfferKind::BuyGet, 2, 1);
  const Offer pairFor200 = priced(pieceOffer(OfferKind::BundlePrice, 2, 1), 200);
  const Case cases[] = {
      {"free pieces of equal units come from the last line",
       {{100, 1000, "a"}, {100, 1000, "a"}, {100, 1000, "a"}},
       withGet(buy1get1, "a"),
       {},
       Paise::of(100)},
      {"bought and free dishes share a line",
       {{300, 1000, "a"}, {120, 3000, "b"}},
       withGet(buy2get1, "b"),
       {},
       Paise::of(120)},
      {"the search for what fits goes down from 6 to 2",
       {{500, 4000, "a"}, {400, 4000, "a"}, {300, 4000, "a"}},
       withGet(pieceOffer(OfferKind::BuyGet, 3, 2), "a"),
       {},
       Paise::of(300 * 4)},
      {"groups across lines after earlier offers",
       {{500, 3000, "a"}, {400, 2000, "a"}, {300, 2000, "a"}},
       buy2get1,
       {1, 0, 0},
       Paise::of(400 + 300)},
      {"bundles straddle lines, then repeat inside one",
       {{150, 1000, "a"}, {120, 5000, "a"}, {90, 5000, "a"}},
       pairFor200,
       {},
       Paise::of(70 + 40 + 40)},
      {"weighed line left out", {{150, 1500, "a"}, {120, 2000, "a"}}, pairFor200, {}, Paise::of(40)},
      {"gift from two lines of the same dish",
       {{90, 1000, "a"}, {80, 1000, "a"}, {70, 1000, "a"}, {85, 2000, "a"}},
       gift(pieceOffer(OfferKind::Gift, 1, 1), 3),
       {},
       Paise::of(90 + 85 * 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s{{}, c.offer, c.taken, {}};
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      s.input.lines.push_back(pieceLine(i, c.lines[i].unitPaise, c.lines[i].milliQty, c.lines[i].category));
    }
    EXPECT_EQ(expectSameUse(s), c.total);
  }
}

// Draws small carts with few distinct prices, so equal units, shared dishes and offers that do not
// fit come up often.
Scenario randomScenario(std::mt19937& random) {
  // Both bounds are included. All draws share one generator, so an added or removed pick changes
  // every scenario after it.
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Scenario s;
  const int lines = pick(1, 6);
  for (int i = 0; i < lines; ++i) {
    const std::int64_t milliQty = pick(0, 5) == 0 ? 1500 : pick(0, 6) * 1000;
    OfferLine l = pieceLine(i, 50 * pick(1, 4), milliQty, pick(0, 1) ? "a" : "b");
    l.modifiersTotal = Paise::of(pick(0, 1) * 25);
    l.isLiquor = pick(0, 5) == 0;
    l.isNc = pick(0, 7) == 0;
    s.input.lines.push_back(l);
    // Takes at most half of a line, 0 to 3 of 6 pieces, and none from a fractional quantity.
    s.taken.push_back(l.quantity.isWhole() ? pick(0, static_cast<int>(l.quantity.wholeUnits())) / 2 : 0);
    s.excluded.push_back(pick(0, 6) == 0);
  }
  // BuyGet is listed twice because it has two ways of working, with and without a get target.
  const OfferKind kinds[] = {OfferKind::BuyGet, OfferKind::BuyGet, OfferKind::BundlePrice, OfferKind::Gift};
  s.offer = pieceOffer(kinds[pick(0, 3)], pick(1, 3), pick(1, 3));  // counts of 0 are refused on loading
  OfferRule& rule = s.offer.rule;
  if (pick(0, 1)) rule.on.categoryIds = {pick(0, 1) ? "a" : "b"};
  if (s.offer.kind == OfferKind::BuyGet && pick(0, 1))
    rule.get = OfferTarget{{pick(0, 1) ? "a" : "b"}, {}, {}};
  // Zero is drawn too: it allows no group, yet still one gift.
  if (pick(0, 1)) rule.maxTimesPerBill = pick(0, 3);
  // Runs from 10% to 120%, so the cap at a hundred is exercised.
  if (pick(0, 1)) rule.percent = BasisPoints::of(pick(1, 12) * 1000);
  if (s.offer.kind == OfferKind::BundlePrice) rule.price = Paise::of(pick(0, 8) * 50);
  if (s.offer.kind == OfferKind::Gift) rule.giftItemId = "dish" + std::to_string(pick(0, 2));
  rule.addOnsIncluded = pick(0, 1);
  rule.alcohol = pick(0, 1);
  s.input.context.discountOnAlcohol = pick(0, 1);
  return s;
}

TEST(PieceOffersMatchLiteral, SeededRandomCarts) {
  // The fixed seed lets a failing run be repeated with the same standard library; the
  // distribution's results may differ between libraries.
  std::mt19937 random(20241225);
  for (int run = 0; run < 4000; ++run) {
    const Scenario s = randomScenario(random);
    SCOPED_TRACE("run " + std::to_string(run));
    expectSameUse(s);
    // Stops at the first run that differs, since its number is enough to find the scenario.
    if (HasFailure()) break;
  }
}

}  // namespace
