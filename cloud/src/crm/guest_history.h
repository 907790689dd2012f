#pragma once
// What the counter's customer dialog shows of a guest beyond the saved
// record: `visits` (settled orders), `lastVisitAt` (when the latest one was
// opened, or null) and `favouriteItemIds` (up to five dishes the guest orders
// most), with the loyalty members a guest saved at the counter has not got
// yet (`tier` null, `points` 0, `allergies` null).
//
// A guest may come with `earlierVisits` {`visits`, `lastVisitAt`,
// `favouriteItemIds`}: what the outlet's earlier register knew of them. Those
// visits count on top of the settled orders here, the last visit is the later
// of the two, and the earlier favourites fill the list after the ones counted
// here.
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::crm {

// A seeded guest's earlier visits dated from `daysSinceLastVisit`, so that
// the demo's regular was in a few days ago whenever the demo is seeded.
nlohmann::json withEarlierVisitsDated(nlohmann::json customer, kernel::TimePoint now);

nlohmann::json withVisits(store::Transaction& tx, const std::string& outletId, nlohmann::json customer);

}  // namespace pantrova::cloud::crm
