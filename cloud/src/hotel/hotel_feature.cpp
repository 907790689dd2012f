/*
 * Asks `auth::requireFeature` for the hotel feature, giving its key and its readable name.
 */
#include "hotel/hotel_feature.h"

#include "auth/guard.h"

namespace pantrova::cloud::hotel {

void requireHotelFeature(const kernel::Call& call, store::Transaction& tx) {
  auth::requireFeature(call, tx, kHotelFeature, "Hotel / Room Service");
}

}  // namespace pantrova::cloud::hotel
