#pragma once
// Totals of an order billed on the offline counter: the lines keep the price
// and tax they were made with; only offers without a code apply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"
#include "pantrova/engine/menu.h"
#include "pantrova/engine/offers.h"
#include "pantrova/engine/outlet_model.h"

namespace pantrova::engine {

struct OfflineLine {
  std::string id;
  std::string menuItemId;
  std::optional<std::string> categoryId;
  MilliQty quantity;
  Paise unitPrice;  // per unit, before modifiers
  std::vector<Modifier> modifiers;
  TaxGroup tax;           // copied from the tax group when the line was made
  Paise packagingCharge;  // per unit, as stored on the line
  bool isLiquor = false;
  std::optional<std::int64_t> createdAtMs;  // on the offline clock
};

struct OfflineOrder {
  std::string orderType = "TAKEAWAY";
  std::optional<std::string> tableId;
  std::optional<bool> serviceChargeEnabled;
  std::optional<DiscountValue> discount;  // the cashier's manual discount
  std::vector<OfflineLine> lines;
};

struct OfflineBillTotals {
  BillTotals totals;
  std::vector<AppliedOffer> offers;  // the rows under the subtotal
  Paise manualDiscount;
};

// `discountCap` is the cashier's discount limit; `nowMs` is the offline clock.
Result<OfflineBillTotals> offlineBillTotals(const OutletModel& outlet, const OfflineOrder& order,
                                            std::optional<BasisPoints> discountCap, std::int64_t nowMs,
                                            const TimeZones& zones);

}  // namespace pantrova::engine
