#pragma once
// The outlet data (menu, prices, schedules, tax groups, zones, tables, offers
// and the charge settings) loaded once and indexed, so that later totals
// and prices are worked out against it without passing the menu again.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/clock.h"
#include "pantrova/engine/menu.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/offers.h"
#include "pantrova/engine/pricing.h"

namespace pantrova::engine {
namespace offers {
class OfferCatalog;
}

// The outlet settings that totals read.
struct OutletSettings {
  std::optional<BasisPoints> serviceChargePct;
  bool serviceChargeDefaultOn = false;  // a new dine-in cart starts with service charge on
  Paise defaultDeliveryCharge;
  ChargesTaxRates chargesTax;
  RoundOffMode rounding = RoundOffMode::Nearest1;
  bool discountOnAlcohol = true;
};

// What totals need of a table: the zone it stands in.
struct OutletTable {
  std::string id;
  std::optional<std::string> zoneId;
};

struct OutletData {
  std::string id;
  std::string timezone;  // IANA name; empty: "Asia/Kolkata"
  OutletSettings settings;
  std::optional<BasisPoints> maxDiscountPct;  // cap of a cart's manual discount
  std::vector<MenuItem> items;
  std::vector<ModifierGroup> modifierGroups;
  std::vector<TaxGroup> taxGroups;
  std::vector<ChannelPrice> channelPrices;
  std::vector<Schedule> schedules;
  std::vector<Zone> zones;
  std::vector<OutletTable> tables;
  std::vector<Offer> offers;  // in the outlet data's order
};

class OutletModel {
 public:
  explicit OutletModel(OutletData data);
  ~OutletModel();
  // The indexes point into the data, so a model stays where it was built.
  OutletModel(const OutletModel&) = delete;
  OutletModel& operator=(const OutletModel&) = delete;

  const std::string& id() const { return data_.id; }
  const std::string& timezone() const { return data_.timezone; }
  const OutletSettings& settings() const { return data_.settings; }
  std::optional<BasisPoints> maxDiscountPct() const { return data_.maxDiscountPct; }
  const std::vector<Offer>& offers() const { return data_.offers; }
  // The offers made ready once for the evaluation of every cart.
  const offers::OfferCatalog& offerCatalog() const { return *offerCatalog_; }
  const ModifierGroupsById& modifierGroups() const { return modifierGroups_; }

  // Null when the dish is not (or no longer) on the menu.
  const MenuItem* item(const std::string& menuItemId) const;
  // The group with that id, else "GST_EXCLUSIVE" with every rate 0.
  const TaxGroup& taxGroup(const std::optional<std::string>& taxGroupId) const;
  // The tax group of a dish; the default one when the dish or its group is unknown.
  const TaxGroup& taxGroupOfItem(const std::string& menuItemId) const;
  const Zone* zone(const std::optional<std::string>& zoneId) const;
  // The zone in which the table stands; null without a table or zone.
  const Zone* zoneOfTable(const std::optional<std::string>& tableId) const;

  // The outlet clock of an instant in the outlet's time zone.
  OutletClock clockAt(std::int64_t epochMs, const TimeZones& zones) const;
  // A context viewing this model's prices and schedules (valid while the model lives).
  PricingContext pricingContext(std::string channel, std::optional<std::string> zoneId,
                                OutletClock clock) const;

 private:
  OutletData data_;
  std::unordered_map<std::string, const MenuItem*> itemsById_;
  ModifierGroupsById modifierGroups_;
  std::unordered_map<std::string, const TaxGroup*> taxGroups_;
  TaxGroup defaultTaxGroup_;
  PricesByItem pricesByItem_;
  std::unordered_map<std::string, const Zone*> zonesById_;
  std::unordered_map<std::string, std::optional<std::string>> zoneOfTable_;
  std::unique_ptr<const offers::OfferCatalog> offerCatalog_;
};

}  // namespace pantrova::engine
