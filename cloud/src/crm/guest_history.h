#pragma once
// What the counter's customer dialog shows of a guest beyond the saved
// record: `visits` (settled orders), `lastVisitAt` (when the latest one was
// opened, or null) and `favouriteItemIds` (up to five dishes the guest orders
// most), with the loyalty members a guest saved at the counter has not got
// yet (`tier` null, `points` 0, `allergies` null).
#include <string>

#include <nlohmann/json.hpp>

#include "store/database.h"

namespace pantrova::cloud::crm {

nlohmann::json withVisits(store::Transaction& tx, const std::string& outletId, nlohmann::json customer);

}  // namespace pantrova::cloud::crm
