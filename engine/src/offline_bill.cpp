/*
 * Translates an offline order into the shared assembly input and has the common bill assembly
 * price it, so offline totals follow the same steps as the order editor's. Nothing is locked here,
 * so the bill lines, packaging charges and offer lines stay three lists of equal length matched by
 * index.
 */
#include "pantrova/engine/offline_bill.h"

#include "order_totals_assembly.h"

namespace pantrova::engine {
namespace {

BillLine billLineOf(const OfflineLine& line) {
  BillLine out;
  out.id = line.id;
  out.quantity = line.quantity;
  out.unitPrice = line.unitPrice;
  for (const auto& modifier : line.modifiers) out.modifiersTotal += modifier.extraPrice;
  out.tax = line.tax;
  return out;
}

// The percent flag selects which figure is read, so a percent discount of zero counts as none even
// if a flat value is also present.
bool hasValue(const DiscountValue& d) {
  return (d.percent ? d.percentValue.count() : d.flatValue.count()) > 0;
}

internal::AssemblyInput assemblyOf(const OutletModel& outlet, const OfflineOrder& order,
                                   std::optional<BasisPoints> discountCap, std::int64_t nowMs,
                                   const TimeZones& zones) {
  internal::AssemblyInput in;
  in.orderType = order.orderType;
  for (const auto& line : order.lines) {
    BillLine bill = billLineOf(line);
    std::optional<OutletClock> orderedAt;
    // A line without a creation time keeps an empty clock, and offer windows then judge it at the
    // time of the bill.
    if (line.createdAtMs) orderedAt = outlet.clockAt(*line.createdAtMs, zones);
    // The offer line is copied from the bill line, so this must come before the bill line is moved
    // away below.
    in.offers.lines.push_back(
        internal::offerLineOf(bill, line.menuItemId, line.categoryId, line.isLiquor, orderedAt));
    in.packagingPerUnit.push_back(line.packagingCharge);
    in.lines.push_back(std::move(bill));
  }
  // No codes can be typed offline, so only offers without one can apply.
  in.offerCatalog = &outlet.offerCatalog();
  if (order.discount && hasValue(*order.discount))
    in.offers.manual = ManualDiscount{*order.discount, discountCap};
  in.offers.context = internal::offersContext(outlet, nowMs, outlet.clockAt(nowMs, zones),
                                              channelForOrderType(order.orderType), order.orderType);
  in.tableZone = outlet.zoneOfTable(order.tableId);
  in.serviceChargeOn =
      internal::serviceChargeOn(order.serviceChargeEnabled, outlet.settings(), order.orderType);
  return in;
}

}  // namespace

Result<OfflineBillTotals> offlineBillTotals(const OutletModel& outlet, const OfflineOrder& order,
                                            std::optional<BasisPoints> discountCap, std::int64_t nowMs,
                                            const TimeZones& zones) {
  // The clock look-ups and the assembly both run inside the guard, because the assembly reports
  // range errors by throwing.
  return guarded([&] {
    auto bill = internal::assembleBill(outlet, assemblyOf(outlet, order, discountCap, nowMs, zones));
    return OfflineBillTotals{std::move(bill.totals), std::move(bill.offers.applied), bill.offers.manualTotal};
  });
}

}  // namespace pantrova::engine
