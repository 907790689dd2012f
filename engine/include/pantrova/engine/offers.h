#pragma once
// The offers engine: which of the outlet's offers apply to the lines of one
// order, how much each line is reduced, the cashier's manual discount within
// its cap, why typed codes do not apply and what the guest could add.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pantrova/engine/clock.h"
#include "pantrova/engine/errors.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/units.h"

namespace pantrova::engine {

enum class OfferKind { BuyGet, BundlePrice, Gift, ItemOff, BillOff, Other };
// "BUY_GET", "BUNDLE_PRICE", "GIFT", "ITEM_OFF", "BILL_OFF"; anything else never applies.
OfferKind offerKindFrom(const std::string& text);

// The dishes an offer is about. Empty category and item lists mean every dish.
struct OfferTarget {
  std::vector<std::string> categoryIds;
  std::vector<std::string> itemIds;
  std::vector<std::string> excludeItemIds;
  bool matches(const std::string& itemId, const std::optional<std::string>& categoryId) const;
};

struct OfferWhen {
  std::vector<int> days;            // ISO weekdays; empty: every day
  std::optional<std::string> from;  // "hh:mm"; a window like a price schedule's
  std::optional<std::string> to;
  std::vector<std::string> channels;    // empty: every channel
  std::vector<std::string> orderTypes;  // empty: every order type
  std::optional<std::string> guest;     // none or "ANY": no guest restriction
  std::optional<Paise> minBill;         // on the items' gross
};

struct OfferRule {
  OfferWhen when;
  OfferTarget on;
  std::optional<OfferTarget> get;  // BUY_GET: the reduced dishes when they differ from `on`
  std::int64_t qty = 1;            // BUY_GET: pieces to buy; BUNDLE_PRICE: pieces per bundle
  std::int64_t getQty = 1;         // BUY_GET: pieces reduced
  std::optional<BasisPoints> percent;
  std::optional<Paise> flat;   // ITEM_OFF: per unit
  std::optional<Paise> price;  // ITEM_OFF: fixed unit price; BUNDLE_PRICE: the bundle's price
  std::optional<std::int64_t> maxTimesPerBill;  // none: no limit (GIFT: once)
  bool addOnsIncluded = false;                  // modifiers' extra prices are reduced too
  bool alcohol = true;                          // false keeps the offer off liquor lines
  std::optional<Paise> maxDiscount;             // per order; none or 0: no cap
  std::optional<std::string> giftItemId;
};

struct Offer {
  std::string id;  // also the final tie-break
  std::optional<std::string> code;
  std::string name;
  std::optional<std::string> guestText;
  OfferKind kind = OfferKind::Other;
  bool alone = false;  // stacking "ALONE": never combined with other offers
  double priority = 0;
  bool isActive = true;
  bool isPrivate = false;
  std::vector<std::string> outletIds;       // empty: every outlet
  std::optional<std::int64_t> validFromMs;  // instants, milliseconds since 1970
  std::optional<std::int64_t> validToMs;
  std::optional<std::int64_t> usageLimit;
  std::int64_t usedCount = 0;
  std::optional<Paise> budget;
  Paise givenAmount;
  std::optional<std::int64_t> perGuestLimit;
  OfferRule rule;

  // guestText when present, else name.
  const std::string& label() const;
};

// What an offer gave a line that is already on a bill.
struct LockedOfferAmount {
  std::string offerId;
  Paise amount;
};

struct LockedDiscounts {
  std::vector<LockedOfferAmount> offers;
  Paise manual;
};

struct OfferLine {
  std::string id;
  std::string itemId;
  std::optional<std::string> categoryId;
  MilliQty quantity;
  Paise unitPrice;
  Paise modifiersTotal;  // per unit
  bool isLiquor = false;
  bool isNc = false;
  std::optional<OutletClock> clock;       // when ordered; none: the context's clock
  std::optional<LockedDiscounts> locked;  // set for a line already on a bill
};

struct OffersContext {
  std::int64_t nowMs = 0;
  OutletClock clock;
  std::string outletId;
  std::string channel;
  std::string orderType;
  std::optional<std::string> guest;
  bool discountOnAlcohol = true;
};

struct ManualDiscount {
  DiscountValue value;
  std::optional<BasisPoints> maxPct;
};

struct OffersInput {
  std::vector<OfferLine> lines;
  std::vector<Offer> offers;       // in the outlet data's order
  std::vector<std::string> codes;  // as typed
  std::vector<std::string> removedOfferIds;
  OffersContext context;
  std::optional<ManualDiscount> manual;
};

struct LineOfferAmount {
  std::string offerId;
  std::string label;
  Paise amount;
};

struct OffersLineResult {
  std::string id;
  std::vector<LineOfferAmount> offers;  // only amounts above 0
  Paise manual;
};

struct AppliedOffer {
  std::string offerId;
  std::string label;
  Paise amount;
  std::optional<std::string> code;  // trimmed, in capitals
};

struct RefusedCode {
  std::string code;
  std::string reason;
};

struct OfferHint {
  std::string offerId;
  std::string text;
};

struct OffersResult {
  std::vector<OffersLineResult> lines;  // one per input line, in order
  std::vector<AppliedOffer> applied;    // in the order chosen; the bill offer last
  std::vector<RefusedCode> refused;
  std::vector<OfferHint> hints;
  Paise offersTotal;
  Paise manualTotal;
};

// Pure. Fails with a range error (e.g. "Invalid time: 25") and then gives no partial result.
Result<OffersResult> evaluateOffers(const OffersInput& input);
// The same with the offers viewed where they are (an outlet model's list, say)
// instead of copied into the input, whose `offers` are then not read.
Result<OffersResult> evaluateOffers(const OffersInput& input, std::span<const Offer> offers);

}  // namespace pantrova::engine
