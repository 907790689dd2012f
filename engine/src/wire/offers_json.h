#pragma once
// JSON forms of the offers engine: the outlet's offers, the evaluation's
// input and its result (money in rupees, percentages in percent).
#include <string>
#include <vector>

#include "json/json_writer.h"
#include "pantrova/engine/offers.h"
#include "json/reader.h"

namespace pantrova::engine::json {

// One entry of the outlet data's `offers`.
Offer readOffer(const Reader& r);
std::vector<Offer> readOffers(const Reader& parent, const char* key);
OfferLine readOfferLine(const Reader& r);
OffersContext readOffersContext(const Reader& r);
OffersInput readOffersInput(const Reader& r);

std::string writeOffersResult(const OffersResult& result);
// The applied offers as a list, the way every answer that names them writes them.
void writeAppliedOffers(JsonWriter& out, const std::vector<AppliedOffer>& applied);

}  // namespace pantrova::engine::json
