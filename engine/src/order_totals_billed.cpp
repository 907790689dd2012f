/*
 * Converts computed bill totals into the flat amounts kept on invoices, and sums those amounts
 * over the bills that are not voided.
 */
#include "pantrova/engine/order_totals.h"

namespace pantrova::engine {

// A new amount field must be added here and in amountsOf, or it would stay at its default in sums
// or conversions.
BillAmounts& BillAmounts::operator+=(const BillAmounts& o) {
  subtotal += o.subtotal;
  discount += o.discount;
  serviceCharge += o.serviceCharge;
  packaging += o.packaging;
  delivery += o.delivery;
  cgst += o.cgst;
  sgst += o.sgst;
  vat += o.vat;
  cess += o.cess;
  roundOff += o.roundOff;
  grandTotal += o.grandTotal;
  return *this;
}

BillAmounts amountsOf(const BillTotals& t) {
  BillAmounts a;
  a.subtotal = t.itemsGross;
  a.discount = t.discountTotal;
  a.serviceCharge = t.serviceCharge;
  a.packaging = t.packagingCharge;
  a.delivery = t.deliveryCharge;
  a.cgst = t.taxBreakdown.cgst;
  a.sgst = t.taxBreakdown.sgst;
  a.vat = t.taxBreakdown.vat;
  a.cess = t.taxBreakdown.cess;
  a.roundOff = t.roundOff;
  a.grandTotal = t.grandTotal;
  return a;
}

OrderTotals billedTotals(const std::vector<Invoice>& bills) {
  OrderTotals totals;
  for (const auto& bill : bills) {
    // This adds the amounts only; offers, hints and the coupon error stay empty.
    if (!bill.voided) totals += bill.amounts;
  }
  return totals;
}

}  // namespace pantrova::engine
