/*
 * Turns an assembly input into bill totals: offers are evaluated first, their gifts become flat
 * line discounts, charges are added from the order type and settings, and the bill is computed
 * last. Offer results are matched to bill lines by index alone, which is why callers must list the
 * bill lines first and locked lines after them. The small builders alongside give both callers the
 * same offer lines and context.
 */
#include "order_totals_assembly.h"

#include "offers/evaluation.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine::internal {
namespace {

bool takesPackaging(std::string_view orderType) {
  return orderType == "TAKEAWAY" || orderType == "DIRECT_DELIVERY" || orderType == "AGGREGATOR";
}

// Sum of charge × quantity, rounded once to the paisa.
Paise packagingOf(const AssemblyInput& in) {
  // Quantities count in thousandths. Two lines charged 101 with quantity 300 sum to 60600, which
  // rounds to 61; rounding them one by one would give 30 + 30 = 60.
  Wide sum = 0;
  for (std::size_t i = 0; i < in.lines.size(); ++i) {
    if (in.lines[i].isNc) continue;
    sum += static_cast<Wide>(in.packagingPerUnit[i].count()) * in.lines[i].quantity.count();
  }
  return Paise::of(roundDiv(sum, 1'000));
}

// The table zone's rate, else the outlet's; none when neither has one.
std::optional<BasisPoints> serviceChargeRate(const OutletModel& outlet, const Zone* tableZone) {
  // A zone rate of zero is still a rate and overrides the outlet's.
  if (tableZone && tableZone->serviceChargePct) return tableZone->serviceChargePct;
  return outlet.settings().serviceChargePct;
}

void applyOfferDiscounts(std::vector<BillLine>& lines, const OffersResult& offers) {
  // Offer results can be longer than the bill because of trailing locked lines, and those have no
  // bill line to discount.
  for (std::size_t i = 0; i < lines.size() && i < offers.lines.size(); ++i) {
    Paise amount = offers.lines[i].manual;
    for (const auto& offer : offers.lines[i].offers) amount += offer.amount;
    // A manual share of 500 with offers of 200 and 300 becomes one flat discount of 1000. A zero
    // sum leaves the line's discount as it was.
    if (amount.count() > 0) lines[i].itemDiscount = DiscountValue{false, {}, amount};
  }
}

}  // namespace

// An explicit choice wins either way, so false switches the charge off even where the outlet's
// default is on.
bool serviceChargeOn(std::optional<bool> choice, const OutletSettings& settings, std::string_view orderType) {
  if (choice) return *choice;
  return settings.serviceChargeDefaultOn && (orderType == "DINE_IN" || orderType == "QR_ORDER");
}

OffersContext offersContext(const OutletModel& outlet, std::int64_t nowMs, OutletClock clock,
                            std::string channel, std::string orderType) {
  OffersContext context;
  context.nowMs = nowMs;
  context.clock = clock;
  context.outletId = outlet.id();
  context.channel = std::move(channel);
  context.orderType = std::move(orderType);
  context.discountOnAlcohol = outlet.settings().discountOnAlcohol;
  return context;
}

OfferLine offerLineOf(const BillLine& line, std::string itemId, std::optional<std::string> categoryId,
                      bool isLiquor, std::optional<OutletClock> orderedAt) {
  OfferLine out;
  out.id = line.id;
  out.itemId = std::move(itemId);
  out.categoryId = std::move(categoryId);
  out.quantity = line.quantity;
  out.unitPrice = line.unitPrice;
  out.modifiersTotal = line.modifiersTotal;
  out.isLiquor = isLiquor;
  out.isNc = line.isNc;
  out.clock = orderedAt;
  return out;
}

AssembledBill assembleBill(const OutletModel& outlet, AssemblyInput in) {
  AssembledBill out;
  const offers::OfferCatalog noOffers{std::span<const Offer>{}};
  // Without a catalog the evaluation still runs on an empty one, so a manual discount is applied
  // all the same.
  out.offers = offers::evaluateWithCatalog(in.offers, in.offerCatalog ? *in.offerCatalog : noOffers);
  applyOfferDiscounts(in.lines, out.offers);

  const OutletSettings& settings = outlet.settings();
  BillInput bill;
  // Packaging reads the bill lines, so it has to be worked out before they are moved into the
  // bill.
  if (takesPackaging(in.orderType)) bill.packagingCharge = packagingOf(in);
  if (in.serviceChargeOn) bill.serviceChargePct = serviceChargeRate(outlet, in.tableZone);
  bill.deliveryCharge = in.deliveryCharge;
  bill.chargesTax = settings.chargesTax;
  bill.rounding = settings.rounding;
  bill.lines = std::move(in.lines);
  out.totals = orThrow(computeBillTotals(bill));
  return out;
}

}  // namespace pantrova::engine::internal
