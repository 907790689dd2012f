/*
 * Converts between JSON and the records of the offers engine. On the way in, readOffersInput
 * gathers lines, offers, codes and context through the smaller readers, which either fill in a
 * default or leave an optional empty so that "not set" stays visible. On the way out, the result
 * is streamed through one JsonWriter in a fixed key order, so each key must be followed at once by
 * its value.
 */
#include "offers_json.h"

#include "money_json.h"

namespace pantrova::engine::json {
namespace {

// Only false switches off: a missing or odd value keeps the default "yes".
bool notFalse(const Reader& r, const char* key) {
  const auto v = r.field(key);
  return !(v && v->isBoolean() && !v->boolean());
}

// A missing time gives nullopt, but text that cannot be parsed throws with the path of the key, so
// a mistyped date is never taken for an absent one.
std::optional<std::int64_t> optInstant(const Reader& r, const char* key) {
  const auto text = r.optText(key);
  if (!text) return std::nullopt;
  const auto instant = parseIsoInstant(*text);
  if (!instant) throw InputError(r.childPath(key) + " must be an ISO time");
  return instant;
}

OfferTarget readTarget(const Reader& r) {
  // Passed by position, so the order must match OfferTarget. All three come from textList, and a
  // swap would be easy to miss.
  return {r.textList("categoryIds"), r.textList("itemIds"), r.textList("excludeItemIds")};
}

OfferWhen readWhen(const Reader& r) {
  OfferWhen when;
  for (auto day : r.integerList("days")) when.days.push_back(static_cast<int>(day));
  when.from = r.optText("from");
  when.to = r.optText("to");
  when.channels = r.textList("channels");
  when.orderTypes = r.textList("orderTypes");
  when.guest = r.optText("guest");
  // Left optional, so that no minimum differs from a minimum of 0.
  when.minBill = r.optMoney("minBill");
  return when;
}

OfferRule readRule(const Reader& r) {
  OfferRule rule;
  // A missing "when", "on" or "get" leaves that part of the rule as OfferRule initialises it.
  if (auto when = r.optObject("when")) rule.when = readWhen(*when);
  if (auto on = r.optObject("on")) rule.on = readTarget(*on);
  if (auto get = r.optObject("get")) rule.get = readTarget(*get);
  // Both counts default to 1, not 0, when left out.
  rule.qty = r.optInteger("qty").value_or(1);
  rule.getQty = r.optInteger("getQty").value_or(1);
  rule.percent = r.optPercent("percent");
  rule.flat = r.optMoney("flat");
  rule.price = r.optMoney("price");
  rule.maxTimesPerBill = r.optInteger("maxTimesPerBill");
  rule.addOnsIncluded = r.flag("addOnsIncluded", false);
  // The two switches differ when missing: alcohol becomes true, while addOnsIncluded above becomes
  // false.
  rule.alcohol = notFalse(r, "alcohol");
  rule.maxDiscount = r.optMoney("maxDiscount");
  rule.giftItemId = r.optText("giftItemId");
  return rule;
}

// Both numbers are required once a clock is given. Whether the clock itself may be missing is up
// to the caller: it may for a line, not for the context.
OutletClock readClock(const Reader& r) {
  return {static_cast<int>(r.integer("isoDayOfWeek")), static_cast<int>(r.integer("minuteOfDay"))};
}

LockedDiscounts readLocked(const Reader& r) {
  LockedDiscounts locked;
  // Every locked offer needs both its id and its amount; only the manual amount may be missing and
  // is then zero.
  for (const auto& o : r.list("offers")) locked.offers.push_back({o.text("offerId"), o.money("amount")});
  locked.manual = r.moneyOr("manual", Paise{});
  return locked;
}

// Writes one whole list as a value, so the caller must have just written its key. No offers gives
// an empty list.
void writeLineOffers(JsonWriter& out, const std::vector<LineOfferAmount>& offers) {
  out.beginArray();
  for (const auto& o : offers) {
    out.beginObject().key("offerId").text(o.offerId).key("label").text(o.label).key("amount").money(o.amount);
    out.endObject();
  }
  out.endArray();
}

}  // namespace

// Only the id is required. The other members may be missing, though a time that is present must be
// readable.
Offer readOffer(const Reader& r) {
  Offer offer;
  offer.id = r.text("id");
  offer.code = r.optText("code");
  offer.name = r.optText("name").value_or("");
  offer.guestText = r.optText("guestText");
  offer.kind = offerKindFrom(r.optText("kind").value_or(""));
  // Only the exact text "ALONE" gives true; a missing or different value gives false.
  offer.alone = r.optText("stacking").value_or("") == "ALONE";
  offer.priority = r.optNumber("priority").value_or(0);
  offer.isActive = notFalse(r, "isActive");
  offer.isPrivate = r.flag("isPrivate", false);
  offer.outletIds = r.textList("outletIds");
  offer.validFromMs = optInstant(r, "validFrom");
  offer.validToMs = optInstant(r, "validTo");
  offer.usageLimit = r.optInteger("usageLimit");
  offer.usedCount = r.optInteger("usedCount").value_or(0);
  offer.budget = r.optMoney("budget");
  offer.givenAmount = r.moneyOr("givenAmount", Paise{});
  offer.perGuestLimit = r.optInteger("perGuestLimit");
  if (auto rule = r.optObject("rule")) offer.rule = readRule(*rule);
  return offer;
}

std::vector<Offer> readOffers(const Reader& parent, const char* key) {
  std::vector<Offer> offers;
  for (const auto& r : parent.list(key)) offers.push_back(readOffer(r));
  return offers;
}

// The id, quantity and unit price are required, while the other members have a fallback.
OfferLine readOfferLine(const Reader& r) {
  OfferLine line;
  line.id = r.text("id");
  line.itemId = r.optText("itemId").value_or("");
  line.categoryId = r.optText("categoryId");
  line.quantity = r.quantity("quantity");
  line.unitPrice = r.money("unitPrice");
  line.modifiersTotal = r.moneyOr("modifiersTotal", Paise{});
  line.isLiquor = r.flag("isLiquor", false);
  line.isNc = r.flag("isNc", false);
  // Without a clock or locked amounts of its own, the line keeps what OfferLine starts with.
  if (auto clock = r.optObject("clock")) line.clock = readClock(*clock);
  if (auto locked = r.optObject("locked")) line.locked = readLocked(*locked);
  return line;
}

OffersContext readOffersContext(const Reader& r) {
  OffersContext context;
  const auto now = parseIsoInstant(r.text("now"));
  if (!now) throw InputError(r.childPath("now") + " must be an ISO time");
  context.nowMs = *now;
  // The weekday and minute come ready made from the input. Nothing here derives them from "now",
  // so the sender has to keep the two in step.
  context.clock = readClock(r.object("clock"));
  context.outletId = r.optText("outletId").value_or("");
  context.channel = r.optText("channel").value_or("");
  context.orderType = r.optText("orderType").value_or("");
  context.guest = r.optText("guest");
  context.discountOnAlcohol = notFalse(r, "discountOnAlcohol");
  return context;
}

// The first fault thrown ends the reading, so this order decides which one is reported: lines,
// offers, codes, removed ids, context, then the manual discount.
OffersInput readOffersInput(const Reader& r) {
  OffersInput input;
  for (const auto& line : r.list("lines")) input.lines.push_back(readOfferLine(line));
  input.offers = readOffers(r, "offers");
  input.codes = r.textList("codes");
  input.removedOfferIds = r.textList("removedOfferIds");
  input.context = readOffersContext(r.object("context"));
  // "maxPct" sits in the same object as the discount's kind and value, and stays empty when no cap
  // is sent.
  if (auto manual = r.optObject("manual"))
    input.manual = ManualDiscount{readDiscount(*manual), manual->optPercent("maxPct")};
  return input;
}

void writeAppliedOffers(JsonWriter& out, const std::vector<AppliedOffer>& applied) {
  out.beginArray();
  for (const auto& a : applied) {
    out.beginObject().key("offerId").text(a.offerId).key("label").text(a.label).key("amount").money(a.amount);
    // The code goes through optText because an offer may have none; the offers listed per line
    // leave it out.
    out.key("code").optText(a.code).endObject();
  }
  out.endArray();
}

std::string writeOffersResult(const OffersResult& result) {
  JsonWriter out;
  out.beginObject().key("lines").beginArray();
  for (const auto& l : result.lines) {
    // The "offers" key is left open here for writeLineOffers to supply its value.
    out.beginObject().key("id").text(l.id).key("offers");
    writeLineOffers(out, l.offers);
    out.key("manual").money(l.manual).endObject();
  }
  out.endArray().key("applied");
  writeAppliedOffers(out, result.applied);
  out.key("refused").beginArray();
  for (const auto& c : result.refused) out.beginObject().key("code").text(c.code).key("reason").text(c.reason).endObject();
  out.endArray().key("hints").beginArray();
  for (const auto& h : result.hints) out.beginObject().key("offerId").text(h.offerId).key("text").text(h.text).endObject();
  out.endArray();
  out.key("offersTotal").money(result.offersTotal).key("manualTotal").money(result.manualTotal).endObject();
  return out.take();
}

}  // namespace pantrova::engine::json
