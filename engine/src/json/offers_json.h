#pragma once
// JSON forms of the offers engine: the outlet's offers, the evaluation's
// input and its result (money in rupees, percentages in percent).
#include "pantrova/engine/offers.h"
#include "reader.h"

namespace pantrova::engine::json {

// One entry of the outlet data's `offers`.
Offer readOffer(const Reader& r);
std::vector<Offer> readOffers(const Reader& parent, const char* key);
OfferLine readOfferLine(const Reader& r);
OffersContext readOffersContext(const Reader& r);
OffersInput readOffersInput(const Reader& r);

Json writeOffersResult(const OffersResult& result);

}  // namespace pantrova::engine::json
