/*
 * Words the suggestions shown next to the result. validOfferHint picks by kind between a gift not
 * yet on the order and one more free piece, while minBillHint serves offers refused for their
 * minimum bill.
 */
#include "offers/hints.h"

#include <string>

#include "offers/piece_offers.h"

namespace pantrova::engine::offers {
namespace {

std::optional<std::string> giftHint(const PreparedOffer& offer, const Cart& cart, bool applied) {
  const auto& giftItemId = offer.rule().giftItemId;
  if (applied || !giftItemId) return std::nullopt;
  for (std::size_t i = 0; i < cart.size(); ++i) {
    // A gift dish on a locked line does not count as present, so the hint can still appear.
    if (!cart.isLocked(i) && cart.line(i).itemId == *giftItemId) return std::nullopt;
  }
  return offer.label() + ": add it to the order, it is free";
}

std::optional<std::string> oneMoreFreeHint(const PreparedOffer& offer, const Cart& cart) {
  const OfferRule& rule = offer.rule();
  // The text promises a free piece, so a separate get set or a percentage other than 100 gives no
  // hint.
  if (rule.get || (rule.percent && *rule.percent != BasisPoints::hundredPercent())) return std::nullopt;
  std::int64_t pieces = 0;
  for (std::size_t i = 0; i < cart.size(); ++i) {
    if (offer.reaches(i, kReachOn)) pieces = checkedAdd(pieces, cart.facts(i).pieces);
  }
  const std::int64_t buyQty = atLeastOne(rule.qty);
  const std::int64_t groupSize = checkedAdd(buyQty, atLeastOne(rule.getQty));
  const std::int64_t partial = pieces % groupSize;
  // For buy 2 get 1 the group is 3. With 5 pieces, partial is 2 and the hint asks for 1 more; with
  // 4, partial is 1, too few bought. A limit of one time also silences 5 pieces, as 5 / 3 already
  // reaches it.
  if (partial < buyQty || pieces / groupSize >= timesLimit(rule)) return std::nullopt;
  return "Add " + std::to_string(groupSize - partial) + " more, it is free: " + offer.label();
}

}  // namespace

std::string minBillHint(Paise shortfall, const std::string& label) {
  return "Add " + shortRupees(shortfall) + " more: " + label;
}

std::optional<std::string> validOfferHint(const PreparedOffer& offer, const Cart& cart, bool applied) {
  if (offer.kind() == OfferKind::Gift) return giftHint(offer, cart, applied);
  if (offer.kind() == OfferKind::BuyGet) return oneMoreFreeHint(offer, cart);
  return std::nullopt;
}

}  // namespace pantrova::engine::offers
