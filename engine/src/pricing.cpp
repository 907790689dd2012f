// priceItem: the winning channel price, else the base price, then the best
// schedule discount on top of a price that no schedule fixed.
#include "pantrova/engine/pricing.h"

#include <algorithm>

#include "pantrova/engine/money.h"
#include "pricing_internal.h"

namespace pantrova::engine {
namespace {

// The weights are powers of two, so a schedule outranks zone and variant together: an entry with
// only a schedule scores 4, one with a zone and a variant 3. Entries that passed variantMatches
// for the same line agree on the variant bit, so among those only schedule and zone decide.
int specificity(const ChannelPrice& price) {
  return (price.scheduleId ? 4 : 0) + (price.zoneId ? 2 : 0) + (price.variantId ? 1 : 0);
}

bool isActiveSchedule(const internal::ActiveSchedules& active, const std::string& scheduleId) {
  return std::any_of(active.begin(), active.end(), [&](const Schedule* s) { return s->id == scheduleId; });
}

// An entry without variantId serves only an unvaried line; one with it only that variant.
bool variantMatches(const ChannelPrice& price, const Variant* variant) {
  return variant ? price.variantId == variant->id : !price.variantId;
}

bool entryApplies(const ChannelPrice& price, const Variant* variant, const PricingContext& context,
                  const internal::ActiveSchedules& active) {
  if (price.channel != context.channel || !variantMatches(price, variant)) return false;
  // An entry without a zone serves every zone. One with a zone needs the same zone in the context,
  // so it drops out when the context has none.
  if (price.zoneId && price.zoneId != context.zoneId) return false;
  // An entry tied to a schedule counts only while that schedule is active; outside its hours a
  // less specific entry can win again.
  return !price.scheduleId || isActiveSchedule(active, *price.scheduleId);
}

// Most specific first, then the cheapest, then the first in the list.
const ChannelPrice* winningChannelPrice(const MenuItem& item, const Variant* variant,
                                        const PricingContext& context,
                                        const internal::ActiveSchedules& active) {
  // Null here, for a missing price map or a dish without entries, makes priceItem start from the
  // base price.
  if (!context.pricesByItem) return nullptr;
  const auto group = context.pricesByItem->find(item.id);
  if (group == context.pricesByItem->end()) return nullptr;
  const ChannelPrice* best = nullptr;
  for (const auto& price : group->second) {
    if (!entryApplies(price, variant, context, active)) continue;
    if (!best) {
      best = &price;
      continue;
    }
    const int mine = specificity(price), theirs = specificity(*best);
    // Price matters only between equal scores: a scheduled entry at 120 beats a zone entry at 90.
    // The strict comparison keeps the earlier entry when both score and price tie.
    if (mine > theirs || (mine == theirs && price.price < best->price)) best = &price;
  }
  return best;
}

Paise basePrice(const MenuItem& item, const Variant* variant) {
  // The override's presence is tested, not its value, so an override of 0 gives a free variant
  // rather than the dish's base price.
  return variant && variant->priceOverride ? *variant->priceOverride : item.basePrice;
}

}  // namespace

const char* priceSourceName(PriceSource source) {
  switch (source) {
    case PriceSource::SchedulePrice:
      return "SCHEDULE_PRICE";
    case PriceSource::Channel:
      return "CHANNEL";
    case PriceSource::Base:
      return "BASE";
    case PriceSource::ScheduleDiscount:
      return "SCHEDULE_DISCOUNT";
  }
  return "BASE";
}

// The pointer refers into item.variants, so it is valid only as long as the item and that list
// stay unchanged.
const Variant* findVariant(const MenuItem& item, const std::string& variantId) {
  for (const auto& variant : item.variants) {
    if (variant.id == variantId) return &variant;
  }
  return nullptr;
}

namespace internal {

PriceResult priceItem(const MenuItem& item, const Variant* variant, const PricingContext& context,
                      const ActiveSchedules& active) {
  const ChannelPrice* winner = winningChannelPrice(item, variant, context, active);
  // A scheduled price already is the time-based price: no schedule discount on top.
  if (winner && winner->scheduleId) {
    return PriceResult{winner->price, winner->price, PriceSource::SchedulePrice, winner->scheduleId};
  }
  const Paise starting = winner ? winner->price : basePrice(item, variant);
  const PriceSource source = winner ? PriceSource::Channel : PriceSource::Base;
  const Schedule* discount = bestScheduleDiscount(active, item, context.channel);
  if (!discount) return PriceResult{starting, starting, source, std::nullopt};
  // Works with the share that is kept, not the share taken off: 15% off leaves 10000 - 1500 = 8500
  // basis points of the starting price. The cap keeps this difference from going below zero.
  const BasisPoints kept =
      BasisPoints::of(BasisPoints::hundredPercent().count() - capAtHundred(discount->discountPct).count());
  return PriceResult{percentOf(starting, kept), starting, PriceSource::ScheduleDiscount, discount->id};
}

PriceResult priceItem(const MenuItem& item, const Variant* variant, const PricingContext& context) {
  // Works out the active schedules for this one call; a caller pricing several items does it once
  // and passes the list to the other overload.
  return priceItem(item, variant, context, activeSchedules(context.schedules, context.clock));
}

}  // namespace internal

Result<PriceResult> priceItem(const MenuItem& item, const Variant* variant, const PricingContext& context) {
  return guarded([&] { return internal::priceItem(item, variant, context); });
}

}  // namespace pantrova::engine
