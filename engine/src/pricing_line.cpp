// Prices built on priceItem: the menu tile and the unsent cart line.
#include <optional>

#include "pantrova/engine/money.h"
#include "pantrova/engine/pricing.h"
#include "pricing_internal.h"

namespace pantrova::engine {
namespace {

// Extra prices of the line's modifiers, looked up only in the dish's own groups.
Paise modifiersTotal(const CartLine& line, const MenuItem& item, const ModifierGroupsById& groups) {
  Paise total;
  for (const auto& groupId : item.modifierGroupIds) {
    const auto group = groups.find(groupId);
    if (group == groups.end()) continue;
    for (const auto& modifier : group->second.modifiers) {
      if (internal::listHolds(line.modifierIds, modifier.id)) total += modifier.extraPrice;
    }
  }
  return total;
}

Paise unitPriceOf(const CartLine& line, const MenuItem& item, const PricingContext& context,
                  std::optional<internal::ActiveSchedules>& active) {
  if (line.openPrice) return *line.openPrice;
  // An id the dish does not have prices the line as unvaried.
  const Variant* variant = line.variantId ? findVariant(item, *line.variantId) : nullptr;
  if (!active) active = internal::activeSchedules(context.schedules, context.clock);
  return internal::priceItem(item, variant, context, *active).unitPrice;
}

}  // namespace

namespace internal {

TilePrice tilePrice(const MenuItem& item, const PricingContext& context) {
  const ActiveSchedules active = activeSchedules(context.schedules, context.clock);
  std::optional<PriceResult> cheapest;
  int activeVariants = 0;
  for (const auto& variant : item.variants) {
    if (!variant.isActive) continue;
    ++activeVariants;
    PriceResult price = priceItem(item, &variant, context, active);
    if (!cheapest || price.unitPrice < cheapest->unitPrice) cheapest = std::move(price);
  }
  if (!cheapest) cheapest = priceItem(item, nullptr, context, active);
  return TilePrice{cheapest->unitPrice, cheapest->originalPrice, activeVariants > 1};
}

LinePrice linePrice(const CartLine& line, const MenuItem* item, const ModifierGroupsById& modifierGroups,
                    const PricingContext& context) {
  std::optional<ActiveSchedules> active;
  return linePrice(line, item, modifierGroups, context, active);
}

LinePrice linePrice(const CartLine& line, const MenuItem* item, const ModifierGroupsById& modifierGroups,
                    const PricingContext& context, std::optional<ActiveSchedules>& active) {
  // A dish gone from the menu prices its unsent line at 0, typed price or not.
  if (!item) return LinePrice{};
  LinePrice out;
  out.unitPrice = unitPriceOf(line, *item, context, active);
  out.modifiersTotal = modifiersTotal(line, *item, modifierGroups);
  if (!line.isNc) out.amount = timesQuantity(out.unitPrice + out.modifiersTotal, line.quantity);
  return out;
}

}  // namespace internal

Result<TilePrice> tilePrice(const MenuItem& item, const PricingContext& context) {
  return guarded([&] { return internal::tilePrice(item, context); });
}

Result<LinePrice> linePrice(const CartLine& line, const MenuItem* item,
                            const ModifierGroupsById& modifierGroups, const PricingContext& context) {
  return guarded([&] { return internal::linePrice(line, item, modifierGroups, context); });
}

}  // namespace pantrova::engine
