/*
 * Refuses offers and locked line discounts whose numbers are out of range, throwing a RangeError
 * that names the offer or line. An offer's checks run in a fixed order and the first fault ends
 * them; optional amounts are checked only when they are set.
 */
#include "offers/offer_validation.h"

#include <string>

#include "pantrova/engine/errors.h"

namespace pantrova::engine::offers {
namespace {

[[noreturn]] void refuse(const Offer& offer, const std::string& fault) {
  throw RangeError("Offer " + offer.id + ": " + fault);
}

bool usesPieceCounts(OfferKind kind) { return kind == OfferKind::BuyGet || kind == OfferKind::BundlePrice; }

}  // namespace

void validateOffer(const Offer& offer) {
  const OfferRule& rule = offer.rule;
  // The counts matter only to the kinds that use them, so a qty of 0 passes for any other kind.
  if (usesPieceCounts(offer.kind) && rule.qty < 1) refuse(offer, "qty must be at least 1");
  if (offer.kind == OfferKind::BuyGet && rule.getQty < 1) refuse(offer, "getQty must be at least 1");
  if (rule.percent && rule.percent->count() < 0) refuse(offer, "percent must be \u2265 0");
  if (rule.flat && rule.flat->count() < 0) refuse(offer, "flat must be \u2265 0");
  if (rule.price && rule.price->count() < 0) refuse(offer, "price must be \u2265 0");
}

void validateLocked(const OfferLine& line) {
  if (!line.locked) return;
  bool negative = line.locked->manual.count() < 0;
  for (const auto& given : line.locked->offers) negative = negative || given.amount.count() < 0;
  if (negative) throw RangeError("Line " + line.id + ": locked discounts must be \u2265 0");
}

}  // namespace pantrova::engine::offers
