#include "billing/invoice_figures.h"

#include <map>

#include "billing/engine_lines.h"
#include "http/api_error.h"
#include "pantrova/engine/money.h"
#include "printing/json_fields.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using printing::textField;
using printing::textOr;

constexpr std::int64_t kMinuteMs = 60'000;

template <class T>
T orFail(engine::Result<T> result) {
  if (result.ok()) return std::move(result).value();
  throw http::validationFailed("The bill could not be worked out: " + result.error().message);
}

bool takesPackaging(const std::string& orderType) {
  return orderType == "TAKEAWAY" || orderType == "DIRECT_DELIVERY" || orderType == "AGGREGATOR";
}

bool hasLiveBill(const json& order) {
  for (const auto& invoice : order.value("invoices", json::array())) {
    if (textOr(invoice, "status") != "VOIDED") return true;
  }
  return false;
}

engine::Paise packagingOf(const std::vector<const UnbilledItem*>& items) {
  std::int64_t sum = 0;
  for (const auto* u : items) {
    if (u->line.isNc || !u->dish) continue;
    sum += u->dish->packagingCharge.count() * u->line.quantity.count();
  }
  return engine::Paise::of(orFail(engine::divideHalfAway(sum, 1'000)));
}

std::optional<engine::BasisPoints> serviceChargeRate(const engine::OutletModel& outlet, const json& order) {
  if (!order.value("serviceChargeEnabled", false)) return std::nullopt;
  const auto* zone = outlet.zoneOfTable(textField(order, "tableId"));
  if (zone && zone->serviceChargePct) return zone->serviceChargePct;
  return outlet.settings().serviceChargePct;
}

json lockedDiscountsOf(const engine::OffersLineResult& offers) {
  json lines = json::array();
  for (const auto& o : offers.offers) lines.push_back({{"offerId", o.offerId}, {"amount", rupeesOf(o.amount)}});
  return {{"offerDiscounts", lines}, {"manualDiscount", rupeesOf(offers.manual)}};
}

json amountsOf(const engine::BillTotals& t) {
  return {{"subtotal", rupeesOf(t.itemsGross)},
          {"discountAmount", rupeesOf(t.discountTotal)},
          {"serviceCharge", rupeesOf(t.serviceCharge)},
          {"packagingCharge", rupeesOf(t.packagingCharge)},
          {"deliveryCharge", rupeesOf(t.deliveryCharge)},
          {"chargesTax", {{"cgst", rupeesOf(t.chargesTax.cgst)}, {"sgst", rupeesOf(t.chargesTax.sgst)}}},
          {"taxBreakdown",
           {{"cgst", rupeesOf(t.taxBreakdown.cgst)}, {"sgst", rupeesOf(t.taxBreakdown.sgst)},
            {"vat", rupeesOf(t.taxBreakdown.vat)}, {"cess", rupeesOf(t.taxBreakdown.cess)}}},
          {"totalTax", rupeesOf(t.totalTax)},
          {"roundOff", rupeesOf(t.roundOff)},
          {"grandTotal", rupeesOf(t.grandTotal)}};
}

json invoiceLineOf(const UnbilledItem& u, const engine::BillLineTotals& t) {
  const auto& tax = u.line.tax;
  const json& item = u.item;
  return {{"id", textOr(item, "id")},
          {"orderItemId", textOr(item, "id")},
          {"menuItemId", item.value("menuItemId", json())},
          {"quantity", item.value("quantity", json(1))},
          {"itemName", textOr(item, "itemNameSnapshot")},
          {"variantName", item.value("variantNameSnapshot", json())},
          {"name", textOr(item, "itemNameSnapshot")},
          {"unitPrice", rupeesOf(u.line.unitPrice + u.line.modifiersTotal)},
          {"hsnSacCode", item.value("hsnSacCode", json())},
          {"seatNumber", item.value("seatNumber", json())},
          {"isNc", u.line.isNc},
          {"cgstPct", engine::toPercent(tax.cgst)},
          {"sgstPct", engine::toPercent(tax.sgst)},
          {"vatPct", engine::toPercent(tax.vat)},
          {"cessPct", engine::toPercent(tax.cess)},
          {"gross", rupeesOf(t.gross)},
          {"discount", rupeesOf(t.discount)},
          {"taxableValue", rupeesOf(t.taxableValue)},
          {"cgst", rupeesOf(t.cgst)},
          {"sgst", rupeesOf(t.sgst)},
          {"vat", rupeesOf(t.vat)},
          {"cess", rupeesOf(t.cess)},
          {"total", rupeesOf(t.total)}};
}

struct GroupLines {
  std::vector<const UnbilledItem*> items;
  std::vector<const engine::OffersLineResult*> offers;
};

BillFigures figuresOf(const engine::OutletModel& outlet, const json& order, const GroupLines& group,
                      bool carriesDelivery) {
  engine::BillInput bill;
  BillFigures figures{json::object(), json::array(), json::object()};
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    engine::BillLine line = group.items[i]->line;
    engine::Paise discount = group.offers[i]->manual;
    for (const auto& offer : group.offers[i]->offers) discount += offer.amount;
    if (discount.count() > 0) line.itemDiscount = engine::DiscountValue{false, {}, discount};
    figures.lockedDiscounts[line.id] = lockedDiscountsOf(*group.offers[i]);
    bill.lines.push_back(std::move(line));
  }
  const std::string orderType = textOr(order, "orderType", "DINE_IN");
  const auto& settings = outlet.settings();
  if (takesPackaging(orderType)) bill.packagingCharge = packagingOf(group.items);
  bill.serviceChargePct = serviceChargeRate(outlet, order);
  if (carriesDelivery) bill.deliveryCharge = settings.defaultDeliveryCharge;
  bill.chargesTax = settings.chargesTax;
  bill.rounding = settings.rounding;
  const engine::BillTotals totals = orFail(engine::computeBillTotals(bill));
  figures.amounts = amountsOf(totals);
  for (std::size_t i = 0; i < group.items.size(); ++i) {
    figures.lines.push_back(invoiceLineOf(*group.items[i], totals.lines[i]));
  }
  return figures;
}

}  // namespace

std::vector<BillFigures> billFigures(const engine::OutletModel& outlet, const json& order,
                                     const std::vector<BillGroup>& groups, std::int64_t nowMs,
                                     const engine::TimeZones& zones) {
  // Offer windows follow the minute clock, as the order's own totals do.
  const std::int64_t minute = engine::divideFloor(nowMs, kMinuteMs) * kMinuteMs;
  const auto unbilled = unbilledItems(outlet, order);
  const engine::OffersInput offersInput = offersInputOf(outlet, order, unbilled, minute, zones);
  const std::vector<engine::Offer> none;
  const bool aggregator = textOr(order, "orderType") == "AGGREGATOR";
  const engine::OffersResult offers =
      orFail(engine::evaluateOffers(offersInput, aggregator ? std::span<const engine::Offer>(none)
                                                            : std::span<const engine::Offer>(outlet.offers())));
  std::map<std::string, std::size_t> indexOfItem;
  for (std::size_t i = 0; i < unbilled.size(); ++i) indexOfItem[unbilled[i].line.id] = i;

  const bool deliveryDue = textOr(order, "orderType") == "DIRECT_DELIVERY" && !hasLiveBill(order);
  std::vector<BillFigures> results;
  for (const auto& group : groups) {
    GroupLines lines;
    for (const auto& id : group.itemIds) {
      const std::size_t at = indexOfItem.at(id);
      lines.items.push_back(&unbilled[at]);
      lines.offers.push_back(&offers.lines[at]);
    }
    results.push_back(figuresOf(outlet, order, lines, deliveryDue && results.empty()));
  }
  return results;
}

}  // namespace pantrova::cloud::billing
