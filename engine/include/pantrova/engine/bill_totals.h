#pragma once
// Totals of one bill: discounts first, then tax per line, then charges on the
// taxable total, then the tax on charges, then the round-off. Exact to the paisa.
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/errors.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine {

struct BillLine {
  std::string id;
  MilliQty quantity;
  Paise unitPrice;
  Paise modifiersTotal;  // added per unit
  TaxGroup tax;
  bool isNc = false;  // no-charge: charged 0
  std::optional<DiscountValue> itemDiscount;
  bool discountable = true;  // false keeps the line out of the order discount
};

struct ChargesTaxRates {
  BasisPoints cgst, sgst;
};

struct BillInput {
  std::vector<BillLine> lines;
  std::optional<DiscountValue> orderDiscount;
  std::optional<BasisPoints> serviceChargePct;  // charged only when above 0
  Paise packagingCharge;
  Paise deliveryCharge;
  ChargesTaxRates chargesTax;
  RoundOffMode rounding = RoundOffMode::Nearest1;
};

struct BillLineTotals {
  std::string id;
  Paise gross;
  Paise discount;  // item discount plus the share of the order discount
  Paise taxableValue, cgst, sgst, vat, cess, total;
};

struct ChargesTax {
  Paise cgst, sgst;
};

struct TaxBreakdown {
  Paise cgst, sgst;  // lines plus charges
  Paise vat, cess;   // lines only
};

struct BillTotals {
  std::vector<BillLineTotals> lines;
  Paise itemsGross;
  Paise discountTotal;
  Paise serviceCharge, packagingCharge, deliveryCharge;
  ChargesTax chargesTax;
  TaxBreakdown taxBreakdown;
  Paise totalTax;
  Paise roundOff;  // grand total minus the unrounded total
  Paise grandTotal;
};

// Fails with "Line <id>: quantity must be > 0" (and the like for unitPrice and
// modifiersTotal) or any range error of the arithmetic; no partial result.
Result<BillTotals> computeBillTotals(const BillInput& input);

}  // namespace pantrova::engine
