/*
 * Reads menu, schedule, zone and cart records from JSON, field by field. Two kinds of absence are
 * kept apart: fields with a natural default get it here, while those where absence carries meaning
 * stay empty optionals. Larger records are built from the smaller readers, mostly through
 * readList. PricingInput gathers these results for a pricing call and owns the data that its
 * context refers to.
 */
#include "pricing_json.h"

#include <string>

#include "pantrova/engine/errors.h"

namespace pantrova::engine::json {
namespace {

// A record without a sort order gets 0 and so ranks equal to one that states 0.
std::int64_t sortOrderOf(const Reader& r) { return r.optInteger("sortOrder").value_or(0); }

// A whole number in [low, high], or an input error naming the field.
int boundedInteger(const Reader& r, const char* key, int low, int high) {
  const std::int64_t value = r.integer(key);
  if (value < low || value > high) {
    throw InputError(r.childPath(key) + " must be from " + std::to_string(low) + " to " +
                     std::to_string(high));
  }
  // The range check has already run on the 64-bit value, so narrowing to int cannot change it.
  return static_cast<int>(value);
}

ScheduleScope readScheduleScope(const Reader& r) {
  return ScheduleScope{r.textList("categoryIds"), r.textList("itemIds"), r.textList("channels")};
}

}  // namespace

Variant readVariant(const Reader& r) {
  Variant v;
  v.id = r.text("id");
  v.name = r.optText("name").value_or("");
  // Left empty when absent, so that "no override" stays distinct from an override of zero.
  v.priceOverride = r.optMoney("priceOverride");
  v.isActive = r.flag("isActive", true);
  v.sortOrder = sortOrderOf(r);
  return v;
}

Modifier readModifier(const Reader& r) {
  Modifier m;
  m.id = r.text("id");
  m.name = r.optText("name").value_or("");
  // Unlike a variant's price, a missing extra price simply means nothing is added.
  m.extraPrice = r.moneyOr("extraPrice", Paise{});
  m.isActive = r.flag("isActive", true);
  m.isAllergyWarning = r.flag("isAllergyWarning", false);
  m.sortOrder = sortOrderOf(r);
  return m;
}

ModifierGroup readModifierGroup(const Reader& r) {
  return ModifierGroup{r.text("id"), r.optText("name").value_or(""), readList(r, "modifiers", readModifier)};
}

MenuItem readMenuItem(const Reader& r) {
  MenuItem item;
  item.id = r.text("id");
  item.name = r.optText("name").value_or("");
  item.categoryId = r.optText("categoryId").value_or("");
  // Stays an optional, as does taxGroupId below, whereas a missing name or category becomes an
  // empty text.
  item.shortcode = r.optText("shortcode");
  item.sortOrder = sortOrderOf(r);
  item.basePrice = r.moneyOr("basePrice", Paise{});
  item.variants = readList(r, "variants", readVariant);
  item.modifierGroupIds = r.textList("modifierGroupIds");
  item.isOpenPrice = r.flag("isOpenPrice", false);
  item.taxGroupId = r.optText("taxGroupId");
  item.packagingCharge = r.moneyOr("packagingCharge", Paise{});
  item.isActive = r.flag("isActive", true);
  item.isInStock = r.flag("isInStock", true);
  return item;
}

ChannelPrice readChannelPrice(const Reader& r) {
  ChannelPrice p;
  p.menuItemId = r.text("menuItemId");
  p.channel = r.text("channel");
  // Variant, zone and schedule narrow where a price applies. An absent one stays empty instead of
  // becoming "", so it cannot be confused with an id.
  p.variantId = r.optText("variantId");
  p.zoneId = r.optText("zoneId");
  p.scheduleId = r.optText("scheduleId");
  p.price = r.money("price");
  return p;
}

Schedule readSchedule(const Reader& r) {
  Schedule s;
  s.id = r.text("id");
  s.isActive = r.flag("isActive", true);
  s.startTime = r.text("startTime");
  s.endTime = r.text("endTime");
  s.daysOfWeek = r.integerList("daysOfWeek");
  // A schedule without a discount gets a zero percentage, not an empty one.
  s.discountPct = r.optPercent("discountPct").value_or(BasisPoints{});
  // Without appliesTo the scope keeps the value a new Schedule has.
  if (auto scope = r.optObject("appliesTo")) s.appliesTo = readScheduleScope(*scope);
  return s;
}

Zone readZone(const Reader& r) {
  Zone z;
  z.id = r.text("id");
  z.name = r.optText("name").value_or("");
  z.defaultPriceChannel = r.optText("defaultPriceChannel");
  z.serviceChargePct = r.optPercent("serviceChargePct");
  z.isActive = r.flag("isActive", true);
  z.sortOrder = sortOrderOf(r);
  return z;
}

CartLine readCartLine(const Reader& r) {
  CartLine line;
  line.key = r.optText("key").value_or("");
  line.menuItemId = r.text("menuItemId");
  line.variantId = r.optText("variantId");
  line.modifierIds = r.textList("modifierIds");
  line.quantity = r.quantity("quantity");
  line.seatNumber = r.optInteger("seatNumber");
  // Lines that name no course belong to course 1, while a missing seat stays unset.
  line.courseNumber = r.optInteger("courseNumber").value_or(1);
  line.hold = r.flag("hold", false);
  line.notes = r.optText("notes");
  line.openPrice = r.optMoney("openPrice");
  line.isNc = r.flag("isNc", false);
  line.ncReason = r.optText("ncReason");
  return line;
}

OutletClock readOutletClock(const Reader& r) {
  // Minutes count from 0, so the last one of the day is 23 × 60 + 59 = 1439; 1440 is refused.
  return OutletClock{boundedInteger(r, "isoDayOfWeek", 1, 7), boundedInteger(r, "minuteOfDay", 0, 1439)};
}

PricesByItem readPricesByItem(const Reader& parent, const char* key) {
  return groupPricesByItem(readList(parent, key, readChannelPrice));
}

ModifierGroupsById readModifierGroupsById(const Reader& parent, const char* key) {
  ModifierGroupsById byId;
  // std::move is just a cast here. The group is emptied inside the assignment, after its id has
  // served as the key, so the order within this statement does no harm to the key.
  for (auto& group : readList(parent, key, readModifierGroup)) byId[group.id] = std::move(group);
  return byId;
}

// The two lists are members declared before context_, so they are complete when the body points
// the context at them.
PricingInput::PricingInput(const Reader& r)
    : pricesByItem_(readPricesByItem(r, "channelPrices")),
      schedules_(readList(r, "schedules", readSchedule)) {
  context_.channel = r.text("channel");
  context_.zoneId = r.optText("zoneId");
  context_.clock = readOutletClock(r.object("clock"));
  // Holds the address of this object's own member, so a context obtained from context() must not
  // be used after the PricingInput is gone.
  context_.pricesByItem = &pricesByItem_;
  context_.schedules = schedules_;
}

}  // namespace pantrova::engine::json
