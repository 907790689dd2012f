/*
 * Answers the pricing operations: each one reads its input into records, calls the pricing code
 * and returns a small JSON object. Operations that price something build a PricingInput as a
 * local, which keeps the data behind its context alive for the call. Amounts leave in rupees
 * through one conversion. The table filled at the end ties each wire name to its function, wrapped
 * by answerText.
 */
#include "operation_table.h"
#include "pricing_internal.h"
#include "pricing_json.h"

namespace pantrova::engine::json {
namespace {

// An absent text is written as null, so the key is present in the answer either way.
Json optionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json isScheduleActiveOp(const Reader& in, const OperationContext&) {
  const Schedule schedule = readSchedule(in.object("schedule"));
  return {{"active", internal::scheduleActive(schedule, readOutletClock(in.object("clock")))}};
}

Json priceItemOp(const Reader& in, const OperationContext&) {
  const MenuItem item = readMenuItem(in.object("item"));
  // Held as a local because priceItem takes a pointer, null when the input names no variant; the
  // object must live until that call returns.
  const std::optional<Variant> variant =
      in.has("variant") ? std::optional(readVariant(in.object("variant"))) : std::nullopt;
  const PricingInput pricing(in.object("context"));
  const PriceResult price = internal::priceItem(item, variant ? &*variant : nullptr, pricing.context());
  return {{"unitPrice", rupees(price.unitPrice)},
          {"originalPrice", rupees(price.originalPrice)},
          {"source", priceSourceName(price.source)},
          {"scheduleId", optionalText(price.scheduleId)}};
}

Json tilePriceOp(const Reader& in, const OperationContext&) {
  const MenuItem item = readMenuItem(in.object("item"));
  const PricingInput pricing(in.object("context"));
  const TilePrice tile = internal::tilePrice(item, pricing.context());
  return {{"price", rupees(tile.price)}, {"original", rupees(tile.original)}, {"from", tile.from}};
}

Json linePriceOp(const Reader& in, const OperationContext&) {
  const CartLine line = readCartLine(in.object("line"));
  // A line can be priced without its dish: linePrice then receives a null pointer. A missing
  // modifierGroups list likewise gives an empty map.
  const std::optional<MenuItem> item =
      in.has("item") ? std::optional(readMenuItem(in.object("item"))) : std::nullopt;
  const ModifierGroupsById groups = readModifierGroupsById(in, "modifierGroups");
  const PricingInput pricing(in.object("context"));
  const LinePrice price = internal::linePrice(line, item ? &*item : nullptr, groups, pricing.context());
  return {{"unitPrice", rupees(price.unitPrice)},
          {"modifiersTotal", rupees(price.modifiersTotal)},
          {"amount", rupees(price.amount)}};
}

// Turns an instant into the weekday and minute that readOutletClock accepts, under the same two
// key names.
Json clockAtOp(const Reader& in, const OperationContext& context) {
  const std::string moment = in.text("moment");
  const auto epochMs = parseIsoInstant(moment);
  if (!epochMs) throw InputError("moment must be an ISO 8601 instant");
  // The order editor's clock: the computer's own time when the name is no zone.
  const std::string zone = in.optText("timezone").value_or("");
  // There are two separate fallbacks. A missing or empty name becomes kDefaultTimeZone before the
  // lookup; a name for which localTime gives no result, say "Nowhere/Town", falls through to the
  // system's local time on the next line.
  const auto local = context.zones.localTime(*epochMs, zone.empty() ? kDefaultTimeZone : zone);
  const OutletClock clock = clockFromParts(local ? *local : context.zones.systemLocalTime(*epochMs));
  return {{"isoDayOfWeek", clock.isoDayOfWeek}, {"minuteOfDay", clock.minuteOfDay}};
}

Json channelForOrderTypeOp(const Reader& in, const OperationContext&) {
  return {{"channel", channelForOrderType(in.text("orderType"))}};
}

Json parseTimeOfDayOp(const Reader& in, const OperationContext&) {
  return {{"minuteOfDay", parseTimeOfDay(in.text("text"))}};
}

}  // namespace

// The names are what callers ask for, so renaming one changes the wire interface.
void addPricingOperations(OperationTable& table) {
  table.emplace("is-schedule-active", answerText<isScheduleActiveOp>);
  table.emplace("price-item", answerText<priceItemOp>);
  table.emplace("tile-price", answerText<tilePriceOp>);
  table.emplace("line-price", answerText<linePriceOp>);
  table.emplace("clock-at", answerText<clockAtOp>);
  table.emplace("channel-for-order-type", answerText<channelForOrderTypeOp>);
  table.emplace("parse-time-of-day", answerText<parseTimeOfDayOp>);
}

}  // namespace pantrova::engine::json
