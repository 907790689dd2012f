#pragma once
// Clock-in and clock-out entries of staff at an outlet.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "kernel/time_text.h"
#include "store/database.h"

namespace pantrova::cloud::staff {

// {userName, clockInAt, minutes: null}; CONFLICT-like "ALREADY_CLOCKED_IN" when an entry is open.
nlohmann::json clockIn(store::Transaction& tx, const std::string& outletId, const std::string& userId,
                       kernel::TimePoint now);
// {userName, clockOutAt, minutes}; "NOT_CLOCKED_IN" without an open entry.
nlohmann::json clockOut(store::Transaction& tx, const std::string& outletId, const std::string& userId,
                        kernel::TimePoint now);

}  // namespace pantrova::cloud::staff
