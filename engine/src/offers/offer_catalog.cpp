/*
 * Validates each offer and turns its rule into terms that are quick to compare, with ids as small
 * numbers. All offers share one table of numbers, which grows only during construction; afterwards
 * idOf() just reads it, so a cart's ids and the offers' ids are comparable.
 */
#include "offers/offer_catalog.h"

#include "offers/cart.h"
#include "offers/offer_validation.h"
#include "pantrova/engine/errors.h"

namespace pantrova::engine::offers {
namespace {

// Parsed now; a bad time is kept and raised only if the offer is ever evaluated.
void readWindow(const OfferWhen& when, OfferTerms& terms) {
  // With only one end given, both stay 0, which counts as the whole day.
  if (!when.from || !when.to) return;
  try {
    terms.windowStart = parseTimeOfDay(*when.from);
    terms.windowEnd = parseTimeOfDay(*when.to);
  } catch (const RangeError& e) {
    terms.badTime = e.what();
    // The start may already be set when the end fails to parse, so both are cleared.
    terms.windowStart = terms.windowEnd = 0;
  }
}

}  // namespace

OfferCatalog::OfferCatalog(std::span<const Offer> offers) : offers_(offers) {
  terms_.reserve(offers.size());
  for (const Offer& offer : offers) {
    validateOffer(offer);
    OfferTerms& terms = terms_.emplace_back();
    terms.offer = &offer;
    terms.code = offerCode(offer);
    readWindow(offer.rule.when, terms);
    terms.on = targetTerms(offer.rule.on);
    if (offer.rule.get) terms.get = targetTerms(*offer.rule.get);
    if (offer.rule.giftItemId) terms.gift = intern(*offer.rule.giftItemId);
  }
}

NameId OfferCatalog::idOf(const std::string& name) const {
  const auto it = names_.find(name);
  // TargetTerms never finds kUnnamed in a list, yet a target without categories and items still
  // matches such a dish.
  return it == names_.end() ? kUnnamed : it->second;
}

NameId OfferCatalog::intern(const std::string& name) {
  // emplace leaves a known name untouched, so ids A, B, A get 0, 1, 0.
  return names_.emplace(name, static_cast<NameId>(names_.size())).first->second;
}

TargetTerms OfferCatalog::targetTerms(const OfferTarget& target) {
  TargetTerms terms;
  for (const auto& id : target.categoryIds) terms.categories.push_back(intern(id));
  for (const auto& id : target.itemIds) terms.items.push_back(intern(id));
  for (const auto& id : target.excludeItemIds) terms.excluded.push_back(intern(id));
  return terms;
}

}  // namespace pantrova::engine::offers
