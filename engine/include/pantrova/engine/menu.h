#pragma once
// Menu records of the outlet data that pricing and totals read: dishes with
// their variants and modifiers, channel prices, price schedules and zones.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "pantrova/engine/units.h"

namespace pantrova::engine {

struct Variant {
  std::string id;
  std::string name;
  std::optional<Paise> priceOverride;  // none: the item's basePrice
  bool isActive = true;
  std::int64_t sortOrder = 0;
};

struct Modifier {
  std::string id;
  std::string name;
  Paise extraPrice;  // added per unit
  bool isActive = true;
  bool isAllergyWarning = false;
  std::int64_t sortOrder = 0;
};

struct ModifierGroup {
  std::string id;
  std::string name;
  std::vector<Modifier> modifiers;
};

struct MenuItem {
  std::string id;
  std::string name;
  std::string categoryId;
  std::optional<std::string> shortcode;
  std::int64_t sortOrder = 0;
  Paise basePrice;
  std::vector<Variant> variants;
  std::vector<std::string> modifierGroupIds;
  bool isOpenPrice = false;  // the price is typed at the counter
  std::optional<std::string> taxGroupId;
  Paise packagingCharge;  // per unit
  bool isActive = true;
  bool isInStock = true;
};

// One entry of the outlet's channel prices; an absent id matches only its absence
// (variant) or anything (zone, schedule), as the pricing rules say.
struct ChannelPrice {
  std::string menuItemId;
  std::string channel;
  std::optional<std::string> variantId;
  std::optional<std::string> zoneId;
  std::optional<std::string> scheduleId;
  Paise price;
};

// What a schedule's discount applies to; an empty list means any.
struct ScheduleScope {
  std::vector<std::string> categoryIds;
  std::vector<std::string> itemIds;
  std::vector<std::string> channels;
};

// A time window ("22:00" to "02:00") on some weekdays. The times stay text
// because a malformed one must fail the pricing call that meets it.
struct Schedule {
  std::string id;
  bool isActive = true;
  std::string startTime;
  std::string endTime;
  std::vector<std::int64_t> daysOfWeek;    // ISO: Monday 1 … Sunday 7
  BasisPoints discountPct;                 // 0 for none
  std::optional<ScheduleScope> appliesTo;  // none: everything
};

// An area of the floor.
struct Zone {
  std::string id;
  std::string name;
  std::optional<std::string> defaultPriceChannel;
  std::optional<BasisPoints> serviceChargePct;
  bool isActive = true;
  std::int64_t sortOrder = 0;
};

// Channel prices grouped by menuItemId, each group in the outlet's list order.
using PricesByItem = std::unordered_map<std::string, std::vector<ChannelPrice>>;
PricesByItem groupPricesByItem(const std::vector<ChannelPrice>& prices);

using ModifierGroupsById = std::unordered_map<std::string, ModifierGroup>;

// The item's variant with that id, or null.
const Variant* findVariant(const MenuItem& item, const std::string& variantId);

}  // namespace pantrova::engine
