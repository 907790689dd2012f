#pragma once
// The offers engine against offers made ready once (an outlet model's).
#include "offers/offer_catalog.h"

namespace pantrova::engine::offers {

// As evaluateOffers, with the catalog's offers in place of input.offers, which
// are not read. Throws the range errors that evaluateOffers returns.
OffersResult evaluateWithCatalog(const OffersInput& input, const OfferCatalog& catalog);

}  // namespace pantrova::engine::offers
