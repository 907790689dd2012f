#pragma once
// The business day turns at 05:00 in the outlet's time zone: before that the
// previous calendar day is still "today". Bills go to the outlet's open
// business date (stored with the outlet) until the day is closed.
#include <string>

#include "kernel/time_text.h"
#include "pantrova/engine/clock.h"
#include "store/database.h"

namespace pantrova::cloud::tenant {

// YYYY-MM-DD of the business day at that instant ("Asia/Kolkata" for an empty zone).
std::string businessDateAt(kernel::TimePoint at, const std::string& timezone, const engine::TimeZones& zones);

// The outlet's open business date; without one, its business day at that instant.
std::string outletBusinessDate(store::Transaction& tx, const std::string& outletId, kernel::TimePoint at,
                               const engine::TimeZones& zones);

}  // namespace pantrova::cloud::tenant
