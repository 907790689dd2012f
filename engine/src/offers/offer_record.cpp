/*
 * Implements the small members of the offer records: kind from its exact text, with Other for
 * anything else, target matching, and the label.
 */
#include "offers/cart.h"

namespace pantrova::engine {

OfferKind offerKindFrom(const std::string& text) {
  if (text == "BUY_GET") return OfferKind::BuyGet;
  if (text == "BUNDLE_PRICE") return OfferKind::BundlePrice;
  if (text == "GIFT") return OfferKind::Gift;
  if (text == "ITEM_OFF") return OfferKind::ItemOff;
  if (text == "BILL_OFF") return OfferKind::BillOff;
  return OfferKind::Other;
}

bool OfferTarget::matches(const std::string& itemId, const std::optional<std::string>& categoryId) const {
  // Exclusion is tested first, so it wins even over a dish listed by id or a target with empty
  // lists.
  if (offers::holds(excludeItemIds, itemId)) return false;
  if (categoryIds.empty() && itemIds.empty()) return true;
  return offers::holds(itemIds, itemId) || (categoryId && offers::holds(categoryIds, *categoryId));
}

const std::string& Offer::label() const { return guestText && !guestText->empty() ? *guestText : name; }

}  // namespace pantrova::engine
