#pragma once
// JSON forms of the menu and pricing records, with their wire names. The
// outlet data's `items`, `modifierGroups`, `channelPrices`, `schedules` and
// `zones` are read with these, as are the pricing operations' inputs.
#include <vector>

#include "pantrova/engine/menu.h"
#include "pantrova/engine/pricing.h"
#include "json/reader.h"

namespace pantrova::engine::json {

Variant readVariant(const Reader& r);
Modifier readModifier(const Reader& r);
ModifierGroup readModifierGroup(const Reader& r);
MenuItem readMenuItem(const Reader& r);
ChannelPrice readChannelPrice(const Reader& r);
Schedule readSchedule(const Reader& r);
Zone readZone(const Reader& r);
CartLine readCartLine(const Reader& r);
// {isoDayOfWeek 1…7, minuteOfDay 0…1439}
OutletClock readOutletClock(const Reader& r);

// The list under `key` of the parent, each entry read by `read` (missing: empty).
template <class T>
std::vector<T> readList(const Reader& parent, const char* key, T (*read)(const Reader&)) {
  std::vector<T> out;
  for (const auto& entry : parent.list(key)) out.push_back(read(entry));
  return out;
}

// The outlet's channel-price list under `key`, grouped by dish.
PricesByItem readPricesByItem(const Reader& parent, const char* key);
// A list of modifier groups under `key`, by id (a later group replaces an earlier one).
ModifierGroupsById readModifierGroupsById(const Reader& parent, const char* key);

// The operations' context {channel, zoneId, clock, channelPrices, schedules},
// holding the data its PricingContext points into (hence neither copied nor moved).
class PricingInput {
 public:
  explicit PricingInput(const Reader& r);
  PricingInput(const PricingInput&) = delete;
  PricingInput& operator=(const PricingInput&) = delete;
  const PricingContext& context() const { return context_; }

 private:
  PricesByItem pricesByItem_;
  std::vector<Schedule> schedules_;
  PricingContext context_;
};

}  // namespace pantrova::engine::json
