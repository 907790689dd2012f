/*
 * Computes a bill in paise from its lines, discounts, tax groups and charges. Each line travels in
 * a Working, which collects the results in `out` and keeps the amount still to be taxed in `net`.
 * Item discounts come first, then the order discount is shared over the lines, then each line is
 * taxed, and last the charges and the round-off are added. Each stage reads what the one before it
 * left, so the order is fixed.
 */
#include "pantrova/engine/bill_totals.h"

namespace pantrova::engine {
namespace {

void validate(const BillLine& line) {
  if (line.quantity.count() <= 0) throw RangeError("Line " + line.id + ": quantity must be > 0");
  if (line.unitPrice.count() < 0) throw RangeError("Line " + line.id + ": unitPrice must be \u2265 0");
  if (line.modifiersTotal.count() < 0) {
    throw RangeError("Line " + line.id + ": modifiersTotal must be \u2265 0");
  }
}

// Gross and item discount of every line; `net` holds what is left to tax.
struct Working {
  BillLineTotals out;
  Paise net;
  bool takesOrderDiscount = false;
};

Working grossAndItemDiscount(const BillLine& line) {
  Working w;
  w.out.id = line.id;
  // An NC line skips both amounts, so its net is zero and it takes no order discount, yet it keeps
  // its place in the list.
  if (!line.isNc) {
    w.out.gross = timesQuantity(line.unitPrice + line.modifiersTotal, line.quantity);
    w.out.discount = discountValue(line.itemDiscount, w.out.gross);
  }
  w.net = w.out.gross - w.out.discount;
  w.takesOrderDiscount = !line.isNc && line.discountable && w.net.count() > 0;
  return w;
}

void shareOrderDiscount(std::vector<Working>& lines, const std::optional<DiscountValue>& discount) {
  std::vector<Paise> weights;
  Paise base;
  for (const auto& w : lines) {
    // Excluded lines weigh zero instead of being dropped, so shares[i] still belongs to lines[i].
    // With nets of 300 and 100 and the second line excluded, the base is 300.
    weights.push_back(w.takesOrderDiscount ? w.net : Paise{});
    base += weights.back();
  }
  const Paise amount = discountValue(discount, base);
  if (amount.count() <= 0) return;
  const auto shares = allocateLargestRemainder(amount, weights);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Net stays equal to gross minus discount: gross 500, item discount 50 and share 45 give
    // discount 95 and net 405.
    lines[i].out.discount += shares[i];
    lines[i].net -= shares[i];
  }
}

void applyLineTax(Working& w, const TaxGroup& group) {
  const LineTax tax = splitLineTax(w.net, group);
  w.out.taxableValue = tax.taxable;
  w.out.cgst = tax.cgst;
  w.out.sgst = tax.sgst;
  w.out.vat = tax.vat;
  w.out.cess = tax.cess;
  w.out.total = tax.total;
}

// Charges, their tax, the breakdown and the round-off, once the lines are final.
void addChargesAndRoundOff(BillTotals& t, const BillInput& in) {
  Paise taxableTotal, linesTotal;
  for (const auto& l : t.lines) {
    t.itemsGross += l.gross;
    t.discountTotal += l.discount;
    taxableTotal += l.taxableValue;
    linesTotal += l.total;
    t.taxBreakdown.cgst += l.cgst;
    t.taxBreakdown.sgst += l.sgst;
    t.taxBreakdown.vat += l.vat;
    t.taxBreakdown.cess += l.cess;
  }
  if (in.serviceChargePct && in.serviceChargePct->count() > 0) {
    // Taken on the taxable values, not on the line totals.
    t.serviceCharge = percentOf(taxableTotal, *in.serviceChargePct);
  }
  t.packagingCharge = in.packagingCharge;
  t.deliveryCharge = in.deliveryCharge;
  const Paise charges = t.serviceCharge + t.packagingCharge + t.deliveryCharge;
  t.chargesTax.cgst = percentOf(charges, in.chargesTax.cgst);
  t.chargesTax.sgst = percentOf(charges, in.chargesTax.sgst);
  t.taxBreakdown.cgst += t.chargesTax.cgst;
  t.taxBreakdown.sgst += t.chargesTax.sgst;
  t.totalTax = t.taxBreakdown.cgst + t.taxBreakdown.sgst + t.taxBreakdown.vat + t.taxBreakdown.cess;

  // Only the charges' tax is added here; totalTax would count the lines' tax a second time.
  const Paise unrounded = linesTotal + charges + t.chargesTax.cgst + t.chargesTax.sgst;
  t.grandTotal = applyRoundOff(unrounded, in.rounding);
  // Signed: 10049 rounded to 10000 gives -49.
  t.roundOff = t.grandTotal - unrounded;
}

BillTotals compute(const BillInput& in) {
  for (const auto& line : in.lines) validate(line);
  if (in.packagingCharge.count() < 0) throw RangeError("packagingCharge must be \u2265 0");
  if (in.deliveryCharge.count() < 0) throw RangeError("deliveryCharge must be \u2265 0");
  std::vector<Working> lines;
  lines.reserve(in.lines.size());
  for (const auto& line : in.lines) lines.push_back(grossAndItemDiscount(line));
  shareOrderDiscount(lines, in.orderDiscount);

  BillTotals totals;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Both lists have the input's order, so the index pairs a line with its tax group.
    applyLineTax(lines[i], in.lines[i].tax);
    totals.lines.push_back(std::move(lines[i].out));
  }
  addChargesAndRoundOff(totals, in);
  return totals;
}

}  // namespace

Result<BillTotals> computeBillTotals(const BillInput& input) {
  return guarded([&] { return compute(input); });
}

}  // namespace pantrova::engine
