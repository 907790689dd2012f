// The money part of the bill, from the subtotal to the footer.
#include <map>

#include "bill_sections.h"
#include "layout_text.h"
#include "pantrova/engine/receipts/receipt_formats.h"

namespace pantrova::engine::receipts {
namespace {

struct TaxRow {
  Paise taxable, tax;
};
// By label, which is also the printed order.
using TaxRows = std::map<std::string, TaxRow>;

// The position is the first half of a TaxRate and must match the numbers passed to add in taxRows;
// reordering one without the other would print taxes under the wrong names.
constexpr const char* kTaxNames[] = {"CGST", "SGST", "VAT", "Cess"};
// A tax and its rate; rows gather under it so that a label is written once per row, not per line.
using TaxRate = std::pair<std::size_t, std::int64_t>;

// Sums by tax and rate first, then keys the rows by label. Two lines with taxable values of 100
// and 200 at the same CGST rate become one row on 300. Labels sort as text, so a 14% row comes
// before a 2.5% row of the same tax.
TaxRows taxRows(const std::vector<BillLine>& lines) {
  std::map<TaxRate, TaxRow> byRate;
  // Only a tax without rate and without amount is no row: any tax charged is
  // shown, so that the rows add up to the bill's taxes.
  const auto add = [&](std::size_t name, MilliQty rate, Paise taxable, Paise tax) {
    if (rate.count() == 0 && tax.count() == 0) return;
    // A new row starts at zero. One line's taxable value can enter up to four rows, so only the
    // taxes of the rows may be added up, not their taxable values.
    TaxRow& row = byRate[{name, rate.count()}];
    row.taxable += taxable;
    row.tax += tax;
  };
  for (const BillLine& line : lines) {
    if (line.isNc) continue;
    add(0, line.cgstPct, line.taxableValue, line.cgst);
    add(1, line.sgstPct, line.taxableValue, line.sgst);
    add(2, line.vatPct, line.taxableValue, line.vat);
    add(3, line.cessPct, line.taxableValue, line.cess);
  }
  TaxRows rows;
  for (const auto& [rate, row] : byRate) {
    rows.emplace(std::string(kTaxNames[rate.first]) + " " + quantityText(MilliQty::of(rate.second)) + "%", row);
  }
  return rows;
}

void pairWhenAbove0(const BillSection& s, const std::string& label, Paise amount, const char* sign = "") {
  if (amount > Paise{}) s.out.pair(label, sign + moneyText(amount));
}

void addTaxes(const BillSection& s) {
  const BillPrintData& bill = s.bill;
  // The single total replaces every tax row. In the breakup, the taxes on charges need rows of
  // their own, because taxRows sees only the bill's lines.
  if (!s.settings.showTaxBreakup) {
    pairWhenAbove0(s, "Taxes", bill.totalTax);
    return;
  }
  for (const auto& [label, row] : taxRows(bill.lines)) {
    s.out.pair(label + " on " + moneyText(row.taxable), moneyText(row.tax));
  }
  pairWhenAbove0(s, "CGST on charges", bill.chargesCgst);
  pairWhenAbove0(s, "SGST on charges", bill.chargesSgst);
}

void addQr(const BillSection& s, const char* caption, const std::string& payload) {
  s.out.center(caption);
  PrintLine qr;
  qr.text = payload;
  qr.align = Align::Center;
  qr.qr = true;
  s.out.add(std::move(qr));
}

void addPayments(const BillSection& s) {
  // Without payments the tip is left out too.
  if (s.bill.payments.empty()) return;
  for (const BillPayment& payment : s.bill.payments)
    s.out.pair("Paid by " + payment.mode, moneyText(payment.amount));
  pairWhenAbove0(s, "Tip", s.bill.tipTotal);
}

}  // namespace

void addBillAmounts(const BillSection& s) {
  const BillPrintData& bill = s.bill;
  s.out.divider();
  s.out.pair("Subtotal", moneyText(bill.subtotal));
  const std::string reason = isBlank(bill.discountReason) ? "" : " (" + bill.discountReason + ")";
  pairWhenAbove0(s, "Discount" + reason, bill.discountAmount, "-");
  pairWhenAbove0(s, "Service charge", bill.serviceCharge);
  pairWhenAbove0(s, "Packaging", bill.packagingCharge);
  pairWhenAbove0(s, "Delivery charge", bill.deliveryCharge);
  addTaxes(s);
  // Rounding can go either way, so this tests for any difference from zero; pairWhenAbove0 would
  // drop a rounding down.
  if (bill.roundOff != Paise{}) s.out.pair("Round off", moneyText(bill.roundOff));
}

void addBillSettlement(const BillSection& s) {
  const BillPrintData& bill = s.bill;
  // A voided bill still prints its total and payments, but not the savings, the balance due or the
  // payment QR code.
  const bool open = !bill.voided;
  s.out.divider();
  s.out.largePair("TOTAL", "Rs " + moneyText(bill.grandTotal));
  if (open && bill.discountAmount > Paise{}) {
    s.out.center("*** You saved Rs " + moneyText(bill.discountAmount) + " ***", true);
  }
  s.out.divider();
  addPayments(s);
  if (open && bill.balanceDue > Paise{}) s.out.pairBold("Balance due", moneyText(bill.balanceDue));
  if (!isBlank(bill.note)) s.out.center(bill.note);
  // A bill with nothing left to pay gets no payment code, even when a payload is present. The
  // feedback code below depends on neither the balance nor voiding.
  if (s.settings.showDynamicUpiQr && !isBlank(bill.upiQrPayload) && bill.balanceDue > Paise{} && open) {
    addQr(s, "Scan to pay with any UPI app", bill.upiQrPayload);
  }
  if (s.settings.showFeedbackQr && !isBlank(bill.eBillUrl)) {
    addQr(s, "Scan for your e-bill & feedback", bill.eBillUrl);
  }
  for (const auto& line : s.settings.footerLines) {
    if (!isBlank(line)) s.out.center(line);
  }
}

}  // namespace pantrova::engine::receipts
