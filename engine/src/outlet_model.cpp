#include "pantrova/engine/outlet_model.h"

#include "offers/offer_catalog.h"
#include "pantrova/engine/errors.h"

namespace pantrova::engine {
namespace {

template <class Map, class Key>
auto findOrNull(const Map& map, const Key& key) -> typename Map::mapped_type {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

// A charge below 0 would lower the bill behind the cashier's back.
void validateCharges(const OutletData& data) {
  if (data.settings.defaultDeliveryCharge.count() < 0) {
    throw RangeError("Outlet " + data.id + ": defaultDeliveryCharge must be \u2265 0");
  }
  for (const MenuItem& item : data.items) {
    if (item.packagingCharge.count() < 0) throw RangeError("Item " + item.id + ": packagingCharge must be \u2265 0");
  }
}

}  // namespace

OutletModel::OutletModel(OutletData data) : data_(std::move(data)) {
  validateCharges(data_);
  // Later entries with the same id replace earlier ones, as the menu index does.
  for (const auto& item : data_.items) itemsById_[item.id] = &item;
  for (const auto& group : data_.modifierGroups) modifierGroups_[group.id] = group;
  for (const auto& group : data_.taxGroups) taxGroups_[group.id] = &group;
  for (const auto& zone : data_.zones) zonesById_[zone.id] = &zone;
  for (const auto& table : data_.tables) zoneOfTable_[table.id] = table.zoneId;
  pricesByItem_ = groupPricesByItem(data_.channelPrices);
  defaultTaxGroup_.type = TaxType::GstExclusive;
  offerCatalog_ = std::make_unique<const offers::OfferCatalog>(data_.offers);
}

OutletModel::~OutletModel() = default;

const MenuItem* OutletModel::item(const std::string& menuItemId) const {
  return findOrNull(itemsById_, menuItemId);
}

const TaxGroup& OutletModel::taxGroup(const std::optional<std::string>& taxGroupId) const {
  const TaxGroup* group = taxGroupId ? findOrNull(taxGroups_, *taxGroupId) : nullptr;
  return group ? *group : defaultTaxGroup_;
}

const TaxGroup& OutletModel::taxGroupOfItem(const std::string& menuItemId) const {
  const MenuItem* dish = item(menuItemId);
  return taxGroup(dish ? dish->taxGroupId : std::nullopt);
}

const Zone* OutletModel::zone(const std::optional<std::string>& zoneId) const {
  return zoneId ? findOrNull(zonesById_, *zoneId) : nullptr;
}

const Zone* OutletModel::zoneOfTable(const std::optional<std::string>& tableId) const {
  if (!tableId) return nullptr;
  auto it = zoneOfTable_.find(*tableId);
  return it == zoneOfTable_.end() ? nullptr : zone(it->second);
}

OutletClock OutletModel::clockAt(std::int64_t epochMs, const TimeZones& zones) const {
  // The clock shows minutes, and every zone's offset is whole minutes: asking for
  // the instant's minute gives the same clock, and lets the items of one minute
  // share one look-up in a zone port that remembers recent answers.
  constexpr std::int64_t kMinuteMs = 60'000;
  return engine::clockAt(divideFloor(epochMs, kMinuteMs) * kMinuteMs, data_.timezone, zones);
}

PricingContext OutletModel::pricingContext(std::string channel, std::optional<std::string> zoneId,
                                           OutletClock clock) const {
  PricingContext context;
  context.channel = std::move(channel);
  context.zoneId = std::move(zoneId);
  context.clock = clock;
  context.pricesByItem = &pricesByItem_;
  context.schedules = data_.schedules;
  return context;
}

}  // namespace pantrova::engine
