#pragma once
// JSON forms of the money records shared by every family.
#include <optional>

#include "pantrova/engine/money.h"
#include "json/reader.h"

namespace pantrova::engine::json {

// {id, taxType, cgstPct, sgstPct, vatPct, cessPct}; missing percentages are 0.
TaxGroup readTaxGroup(const Reader& r);
// {kind, value}: "PERCENT" or anything else (flat rupees).
DiscountValue readDiscount(const Reader& r);
std::optional<DiscountValue> readOptDiscount(const Reader& parent, const char* key);

}  // namespace pantrova::engine::json
