/*
 * Builds the outlet model from one bootstrap tree. The readers for dishes, prices, schedules,
 * zones, taxes and offers are borrowed from the neighbouring files, and readList applies them to
 * the top-level lists. Settings need more care, since each one may sit in either of two places.
 * The finished data is handed to a shared model that is const, so its holders see the same fixed
 * outlet.
 */
#include "outlet_json.h"

#include "money_json.h"
#include "offers_json.h"
#include "pricing_json.h"
#include "totals_json.h"

namespace pantrova::engine::json {
namespace {

// Settings sit under outlet.settings; a setting found only on the outlet itself is taken too.
class SettingsReader {
 public:
  // Keeps a reference to the outlet reader, which therefore has to outlive this object.
  explicit SettingsReader(const Reader& outlet) : outlet_(outlet), settings_(outlet.optObject("settings")) {}
  // The place is chosen key by key: with rounding under settings and chargesTax on the outlet
  // itself, both are found. Callers name the key twice, here and in the read that follows, and the
  // two must match.
  const Reader& at(const char* key) const { return settings_ && settings_->has(key) ? *settings_ : outlet_; }

 private:
  const Reader& outlet_;
  std::optional<Reader> settings_;
};

OutletSettings readSettings(const Reader& outlet) {
  const SettingsReader s(outlet);
  OutletSettings out;
  out.serviceChargePct = s.at("serviceChargePct").optPercent("serviceChargePct");
  out.serviceChargeDefaultOn = s.at("serviceChargeDefaultOn").flag("serviceChargeDefaultOn", false);
  out.defaultDeliveryCharge = s.at("defaultDeliveryCharge").moneyOr("defaultDeliveryCharge", Paise{});
  out.chargesTax = readChargesTax(s.at("chargesTax").optObject("chargesTax"));
  out.rounding = roundOffModeFrom(s.at("rounding").optText("rounding"));
  // Anything but false allows discounts on liquor.
  const auto onAlcohol = s.at("discountOnAlcohol").field("discountOnAlcohol");
  // A missing value, the number 0 and the text "false" all leave discounts allowed; the JSON
  // boolean false alone turns them off.
  out.discountOnAlcohol = !(onAlcohol && onAlcohol->isBoolean() && !onAlcohol->boolean());
  return out;
}

OutletTable readTable(const Reader& r) { return OutletTable{r.text("id"), r.optText("zoneId")}; }

}  // namespace

OutletData readOutletData(const Reader& bootstrap) {
  // Identity and settings come from this nested object, while maxDiscountPct and the lists below
  // are read from the bootstrap beside it.
  const Reader outlet = bootstrap.object("outlet");
  OutletData data;
  data.id = outlet.optText("id").value_or("");
  data.timezone = outlet.optText("timezone").value_or("");
  data.settings = readSettings(outlet);
  data.maxDiscountPct = bootstrap.optPercent("maxDiscountPct");
  data.items = readList(bootstrap, "items", readMenuItem);
  data.modifierGroups = readList(bootstrap, "modifierGroups", readModifierGroup);
  data.taxGroups = readList(bootstrap, "taxGroups", readTaxGroup);
  data.channelPrices = readList(bootstrap, "channelPrices", readChannelPrice);
  data.schedules = readList(bootstrap, "schedules", readSchedule);
  data.zones = readList(bootstrap, "zones", readZone);
  data.tables = readList(bootstrap, "tables", readTable);
  data.offers = readOffers(bootstrap, "offers");
  return data;
}

std::shared_ptr<const OutletModel> readOutletModel(const Reader& bootstrap) {
  return std::make_shared<const OutletModel>(readOutletData(bootstrap));
}

}  // namespace pantrova::engine::json
