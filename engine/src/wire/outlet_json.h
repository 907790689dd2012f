#pragma once
// The outlet data in the shape of GET /bootstrap, read into an outlet model.
#include <memory>

#include "pantrova/engine/outlet_model.h"
#include "json/reader.h"

namespace pantrova::engine::json {

// {outlet {id, timezone, settings}, items, modifierGroups, taxGroups, channelPrices,
//  schedules, zones, tables, offers, maxDiscountPct}.
OutletData readOutletData(const Reader& bootstrap);
std::shared_ptr<const OutletModel> readOutletModel(const Reader& bootstrap);

}  // namespace pantrova::engine::json
