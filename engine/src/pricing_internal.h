#pragma once
// Throwing forms of the pricing operations, for computations (bill totals)
// that are abandoned as a whole on a RangeError.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/pricing.h"

namespace pantrova::engine::internal {

inline bool listHolds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Throws RangeError "Invalid time: <text>".
bool scheduleActive(const Schedule& schedule, OutletClock clock);

// The schedules active at the clock, in the outlet's list order.
using ActiveSchedules = std::vector<const Schedule*>;
ActiveSchedules activeSchedules(std::span<const Schedule> schedules, OutletClock clock);

// The active schedule whose discount applies to the item on the channel: the
// highest discountPct above 0, the first on a tie; null when none.
const Schedule* bestScheduleDiscount(const ActiveSchedules& active, const MenuItem& item,
                                     const std::string& channel);

PriceResult priceItem(const MenuItem& item, const Variant* variant, const PricingContext& context);
PriceResult priceItem(const MenuItem& item, const Variant* variant, const PricingContext& context,
                      const ActiveSchedules& active);
TilePrice tilePrice(const MenuItem& item, const PricingContext& context);
LinePrice linePrice(const CartLine& line, const MenuItem* item, const ModifierGroupsById& modifierGroups,
                    const PricingContext& context);
// For the lines of one cart: `active` keeps the schedules active at the context's
// clock from the first line that needs them (and only then checks their times).
LinePrice linePrice(const CartLine& line, const MenuItem* item, const ModifierGroupsById& modifierGroups,
                    const PricingContext& context, std::optional<ActiveSchedules>& active);

}  // namespace pantrova::engine::internal
