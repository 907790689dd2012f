/*
 * Turns the unbilled items of an order into the JSON figures of one bill per group. The whole
 * order is evaluated once, and each group is then only a list of positions into that result, so
 * every group reads the same offer and manual discount shares. Item ids are mapped to positions
 * first, the bill totals are computed per group, and the small converters rename the engine's
 * amounts to the invoice's fields in rupees. Nothing is stored here; the caller gets the figures
 * back.
 */
#include "billing/invoice_figures.h"

#include <map>

#include "kernel/record_fields.h"
#include "order_records/order_bill.h"
#include "order_records/rupees.h"
#include "pantrova/engine/money.h"

namespace pantrova::cloud::billing {
namespace {

using nlohmann::json;
using kernel::textOr;

json lockedDiscountsOf(const engine::OffersLineResult& offers) {
  // Starts as an array so that an item without offers yields an empty list, not null.
  json lines = json::array();
  for (const auto& o : offers.offers) lines.push_back({{"offerId", o.offerId}, {"amount", rupeesOf(o.amount)}});
  return {{"offerDiscounts", lines}, {"manualDiscount", rupeesOf(offers.manual)}};
}

json invoiceAmountsOf(const engine::BillTotals& t) {
  return {{"subtotal", rupeesOf(t.itemsGross)},
          {"discountAmount", rupeesOf(t.discountTotal)},
          {"serviceCharge", rupeesOf(t.serviceCharge)},
          {"packagingCharge", rupeesOf(t.packagingCharge)},
          {"deliveryCharge", rupeesOf(t.deliveryCharge)},
          {"chargesTax", {{"cgst", rupeesOf(t.chargesTax.cgst)}, {"sgst", rupeesOf(t.chargesTax.sgst)}}},
          {"taxBreakdown", taxBreakdownOf(t.taxBreakdown)},
          {"totalTax", rupeesOf(t.totalTax)},
          {"roundOff", rupeesOf(t.roundOff)},
          {"grandTotal", rupeesOf(t.grandTotal)}};
}

// The two arguments must describe the same item: u supplies the names, price and tax rates, t the
// computed amounts. Optional fields missing from the item come out as null, and a missing quantity
// as 1, so each key is present on every line.
json invoiceLineOf(const orders::UnbilledItem& u, const engine::BillLineTotals& t) {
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

// A group's bill: the shared totals, then each item's tax figures and what
// its offers and manual share lock onto it.
BillFigures figuresOf(const engine::OutletModel& outlet, const orders::OrderBill& bill,
                      const std::vector<std::size_t>& positions, bool carriesDelivery) {
  const engine::BillTotals totals = orders::billTotalsOf(outlet, bill, positions, carriesDelivery);
  BillFigures figures{invoiceAmountsOf(totals), json::array(), json::object()};
  // Two numberings meet here: bill.unbilled and bill.offers.lines follow the whole order,
  // totals.lines follows the group. With positions {2, 0}, the first pass pairs unbilled[2] and
  // offers.lines[2] with totals.lines[0].
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const orders::UnbilledItem& item = bill.unbilled[positions[i]];
    figures.lockedDiscounts[item.line.id] = lockedDiscountsOf(bill.offers.lines[positions[i]]);
    figures.lines.push_back(invoiceLineOf(item, totals.lines[i]));
  }
  return figures;
}

}  // namespace

std::vector<BillFigures> billFigures(const engine::OutletModel& outlet, const json& order,
                                     const std::vector<BillGroup>& groups, std::int64_t nowMs,
                                     const engine::TimeZones& zones) {
  const orders::OrderBill bill = orders::evaluateOrderBill(outlet, order, nowMs, zones);
  std::map<std::string, std::size_t> positionOfItem;
  for (std::size_t i = 0; i < bill.unbilled.size(); ++i) positionOfItem[bill.unbilled[i].line.id] = i;
  std::vector<BillFigures> results;
  for (const auto& group : groups) {
    std::vector<std::size_t> positions;
    // An id that is not among the order's unbilled items makes at() throw std::out_of_range, so no
    // figures come back for such a request.
    for (const auto& id : group.itemIds) positions.push_back(positionOfItem.at(id));
    // results is empty only for the first group, so a delivery charge that is due lands on one
    // bill: three groups get true, false, false.
    results.push_back(figuresOf(outlet, bill, positions, bill.deliveryDue && results.empty()));
  }
  return results;
}

}  // namespace pantrova::cloud::billing
