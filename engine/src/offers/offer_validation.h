#pragma once
// Offer definitions that cannot be meant: refused when they are taken in,
// instead of giving more discount than the bill.
#include "pantrova/engine/offers.h"

namespace pantrova::engine::offers {

// Throws RangeError "Offer <id>: …" for the first fault found.
void validateOffer(const Offer& offer);

// Throws RangeError "Line <id>: …" for a negative amount locked on a billed line.
void validateLocked(const OfferLine& line);

}  // namespace pantrova::engine::offers
