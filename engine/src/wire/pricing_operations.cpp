#include "operation_table.h"
#include "pricing_internal.h"
#include "pricing_json.h"

namespace pantrova::engine::json {
namespace {

Json optionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json isScheduleActiveOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const Schedule schedule = readSchedule(in.object("schedule"));
  return {{"active", internal::scheduleActive(schedule, readOutletClock(in.object("clock")))}};
}

Json priceItemOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const MenuItem item = readMenuItem(in.object("item"));
  const std::optional<Variant> variant =
      in.has("variant") ? std::optional(readVariant(in.object("variant"))) : std::nullopt;
  const PricingInput pricing(in.object("context"));
  const PriceResult price = internal::priceItem(item, variant ? &*variant : nullptr, pricing.context());
  return {{"unitPrice", rupees(price.unitPrice)},
          {"originalPrice", rupees(price.originalPrice)},
          {"source", priceSourceName(price.source)},
          {"scheduleId", optionalText(price.scheduleId)}};
}

Json tilePriceOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const MenuItem item = readMenuItem(in.object("item"));
  const PricingInput pricing(in.object("context"));
  const TilePrice tile = internal::tilePrice(item, pricing.context());
  return {{"price", rupees(tile.price)}, {"original", rupees(tile.original)}, {"from", tile.from}};
}

Json linePriceOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const CartLine line = readCartLine(in.object("line"));
  const std::optional<MenuItem> item =
      in.has("item") ? std::optional(readMenuItem(in.object("item"))) : std::nullopt;
  const ModifierGroupsById groups = readModifierGroupsById(in, "modifierGroups");
  const PricingInput pricing(in.object("context"));
  const LinePrice price = internal::linePrice(line, item ? &*item : nullptr, groups, pricing.context());
  return {{"unitPrice", rupees(price.unitPrice)},
          {"modifiersTotal", rupees(price.modifiersTotal)},
          {"amount", rupees(price.amount)}};
}

Json clockAtOp(const Json& input, const OperationContext& context) {
  const auto in = inputReader(input);
  const std::string moment = in.text("moment");
  const auto epochMs = parseIsoInstant(moment);
  if (!epochMs) throw InputError("moment must be an ISO 8601 instant");
  const OutletClock clock = clockAt(*epochMs, in.optText("timezone").value_or(""), context.zones);
  return {{"isoDayOfWeek", clock.isoDayOfWeek}, {"minuteOfDay", clock.minuteOfDay}};
}

Json channelForOrderTypeOp(const Json& input, const OperationContext&) {
  return {{"channel", channelForOrderType(inputReader(input).text("orderType"))}};
}

Json parseTimeOfDayOp(const Json& input, const OperationContext&) {
  return {{"minuteOfDay", parseTimeOfDay(inputReader(input).text("text"))}};
}

}  // namespace

void addPricingOperations(OperationTable& table) {
  table.emplace("is-schedule-active", isScheduleActiveOp);
  table.emplace("price-item", priceItemOp);
  table.emplace("tile-price", tilePriceOp);
  table.emplace("line-price", linePriceOp);
  table.emplace("clock-at", clockAtOp);
  table.emplace("channel-for-order-type", channelForOrderTypeOp);
  table.emplace("parse-time-of-day", parseTimeOfDayOp);
}

}  // namespace pantrova::engine::json
