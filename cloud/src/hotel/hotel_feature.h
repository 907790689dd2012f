#pragma once
// Rooms and posting to them belong to the tenant's hotel feature; while it is
// switched off the service refuses them, whatever a counter offers.
#include "kernel/call.h"
#include "store/database.h"

namespace pantrova::cloud::hotel {

inline constexpr const char* kHotelFeature = "HOTEL_PMS";

// FORBIDDEN (details.feature "HOTEL_PMS") while the feature is off.
void requireHotelFeature(const kernel::Call& call, store::Transaction& tx);

}  // namespace pantrova::cloud::hotel
