#pragma once
// Totals of an order as the order editor, the settle button and the customer
// display show them: the cloud's figures for what it holds, the counter's own
// for a cart with unsent lines, the sums of the bills for a fully billed order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pantrova/engine/bill_totals.h"
#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"
#include "pantrova/engine/offers.h"
#include "pantrova/engine/outlet_model.h"
#include "pantrova/engine/pricing.h"

namespace pantrova::engine {

// The amounts of a bill under the order screens' names.
struct BillAmounts {
  Paise subtotal, discount, serviceCharge, packaging, delivery;
  Paise cgst, sgst, vat, cess;
  Paise roundOff, grandTotal;
  BillAmounts& operator+=(const BillAmounts& other);
};
BillAmounts amountsOf(const BillTotals& totals);

struct OrderItem {
  std::string id;
  std::string menuItemId;
  MilliQty quantity;
  Paise unitPrice;                       // as the cloud fixed it
  Paise modifiersTotal;                  // per unit
  bool active = true;                    // status "ACTIVE"
  std::optional<std::string> invoiceId;  // set once billed
  bool isNc = false;
  bool isRefill = false;  // a buffet refill: no-charge everywhere
  bool isLiquor = false;
  std::optional<std::string> taxGroupId;
  LockedDiscounts locked;  // offerDiscounts and manualDiscount fixed at billing
  std::optional<std::int64_t> createdAtMs;

  bool unbilled() const { return active && !invoiceId; }
  bool billed() const { return active && invoiceId.has_value(); }
  bool noCharge() const { return isNc || isRefill; }
};

struct Invoice {
  std::string id;
  bool voided = false;  // status "VOIDED": left out of every total and check
  BillAmounts amounts;
};

struct OrderDiscount {
  DiscountValue value;
  std::optional<std::string> couponCode;  // set when the discount came from an offer code
  std::optional<BasisPoints> maxPct;
};

// What the cloud sent under `offers` of an order.
struct CloudOffers {
  std::vector<AppliedOffer> applied;
  std::vector<RefusedCode> refused;
  std::vector<std::string> hints;
};

struct Order {
  std::string id;
  std::string orderType;
  std::optional<std::string> channel;
  std::optional<std::string> tableId;
  bool serviceChargeEnabled = false;
  std::optional<OrderDiscount> discount;
  std::vector<std::string> offerCodes;
  std::vector<std::string> removedOfferIds;
  std::optional<BillAmounts> totals;  // the cloud's totals of the unbilled items
  CloudOffers offers;
  std::vector<OrderItem> items;
  std::vector<Invoice> invoices;
};

struct CartDraft {
  std::string orderType = "DINE_IN";
  std::optional<std::string> tableId;
  std::optional<DiscountValue> discount;
  std::optional<std::string> couponCode;
  std::optional<bool> serviceChargeEnabled;  // none: the outlet's default
  std::vector<CartLine> lines;
};

struct OrderTotals : BillAmounts {
  Paise billed;                            // grand totals of the order's bills so far
  std::optional<std::string> couponError;  // "<code>: <reason>"
  std::vector<AppliedOffer> offers;
  std::vector<std::string> hints;
};

// Sums of the bills that are not voided; nothing billed, no offers, no hints.
OrderTotals billedTotals(const std::vector<Invoice>& bills);

// `order` and `draft` may each be null; `nowMs` is the server-corrected time.
Result<OrderTotals> orderTotals(const OutletModel& outlet, const Order* order, const CartDraft* draft,
                                std::int64_t nowMs, const TimeZones& zones);

}  // namespace pantrova::engine
