#pragma once
// Item pricing: what a dish costs on a channel, in a zone, at a moment of the
// outlet's week, and what an unsent cart line comes to.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"
#include "pantrova/engine/menu.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine {

// Price channels. Channels are open-ended text: a zone or an order may name
// any channel the outlet's channel prices use.
inline constexpr const char* kDineIn = "DINE_IN";
inline constexpr const char* kTakeaway = "TAKEAWAY";
inline constexpr const char* kDelivery = "DELIVERY";
inline constexpr const char* kRoomService = "ROOM_SERVICE";

// "TAKEAWAY"/"KIOSK" → TAKEAWAY, "DIRECT_DELIVERY" → DELIVERY,
// "ROOM_SERVICE" → ROOM_SERVICE, anything else → DINE_IN.
std::string channelForOrderType(std::string_view orderType);

// The order editor's channel: the order's own channel, else the default of the
// table's zone, else the order type's channel. `tableZone` may be null.
std::string pricingChannel(const std::optional<std::string>& orderChannel, const Zone* tableZone,
                           std::string_view orderType);

// Views into the outlet data, which must outlive the context; rebuilding a
// context (every minute, for the clock) copies nothing of the menu.
struct PricingContext {
  std::string channel;
  std::optional<std::string> zoneId;
  OutletClock clock;
  const PricesByItem* pricesByItem = nullptr;  // null: no channel prices
  std::span<const Schedule> schedules;
};

enum class PriceSource { SchedulePrice, Channel, Base, ScheduleDiscount };
// "SCHEDULE_PRICE", "CHANNEL", "BASE", "SCHEDULE_DISCOUNT".
const char* priceSourceName(PriceSource source);

struct PriceResult {
  Paise unitPrice;
  Paise originalPrice;  // before any time-based price: the struck-through "was"
  PriceSource source = PriceSource::Base;
  std::optional<std::string> scheduleId;
};

struct TilePrice {
  Paise price;
  Paise original;
  bool from = false;  // show "from " before the price
};

// A line of the counter's cart (not yet sent to the cloud).
struct CartLine {
  std::string key;
  std::string menuItemId;
  std::optional<std::string> variantId;
  std::vector<std::string> modifierIds;
  MilliQty quantity = MilliQty::units(1);
  std::optional<std::int64_t> seatNumber;
  std::int64_t courseNumber = 1;
  bool hold = false;
  std::optional<std::string> notes;
  std::optional<Paise> openPrice;  // per unit, typed for an open-price dish
  bool isNc = false;
  std::optional<std::string> ncReason;
};

struct LinePrice {
  Paise unitPrice;
  Paise modifiersTotal;  // per unit
  Paise amount;          // (unit + modifiers) × quantity; 0 for a no-charge line
};

// Each fails with the range error "Invalid time: <text>" when a schedule it
// must look at has a malformed start or end time.
Result<bool> isScheduleActive(const Schedule& schedule, OutletClock clock);
// `variant` may be null (an unvaried dish).
Result<PriceResult> priceItem(const MenuItem& item, const Variant* variant, const PricingContext& context);
Result<TilePrice> tilePrice(const MenuItem& item, const PricingContext& context);
// `item` is null when the dish is no longer on the menu.
Result<LinePrice> linePrice(const CartLine& line, const MenuItem* item,
                            const ModifierGroupsById& modifierGroups, const PricingContext& context);

}  // namespace pantrova::engine
