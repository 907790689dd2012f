/*
 * Gathers an order's unbilled items and a draft cart's lines into one AssemblyInput, from which
 * assembleBill makes the totals. The order type, channel and table are settled first, then the
 * lines are appended, then the charges and offer terms are filled in. Billed items join only the
 * offers' lines, after all bill lines, so that one index means the same line in every list. When
 * both an order and a draft are given, the order decides everything but the draft's lines.
 */
#include "order_totals_cart.h"

#include "pantrova/engine/internal/checked.h"
#include "pantrova/engine/order_records.h"
#include "pricing_internal.h"

namespace pantrova::engine::internal {
namespace {

// What the cart is, wherever each part comes from: the cloud order when it exists, else the draft.
struct CartFacts {
  std::string orderType;
  std::optional<std::string> channel;
  std::optional<std::string> tableId;
  const Zone* tableZone = nullptr;
  bool hasBills = false;
};

CartFacts factsOf(const OutletModel& outlet, const Order* order, const CartDraft* draft) {
  CartFacts f;
  if (order) {
    f.orderType = order->orderType;
    f.channel = order->channel;
    f.tableId = order->tableId;
    // Voided bills don't count, so an order whose only bill was voided can carry the delivery
    // charge again.
    for (const auto& bill : order->invoices) f.hasBills = f.hasBills || !bill.voided;
  } else if (draft) {
    f.orderType = draft->orderType;
    f.tableId = draft->tableId;
  } else {
    f.orderType = CartDraft{}.orderType;
  }
  // Looked up last, once the table is settled; no table or an unknown one gives a null zone.
  f.tableZone = outlet.zoneOfTable(f.tableId);
  return f;
}

// Keeps the bill lines, their packaging and the offer lines in step: each bill line is pushed onto
// all three lists in one call. The outlet and the zones are held by reference and must outlive the
// assembler.
class CartAssembler {
 public:
  CartAssembler(const OutletModel& outlet, const TimeZones& zones) : outlet_(outlet), zones_(zones) {}

  // Room for every line up front: the lines are large, and moving them as the lists grow shows.
  void reserve(std::size_t billLines, std::size_t offerLines) {
    in_.lines.reserve(billLines);
    in_.packagingPerUnit.reserve(billLines);
    in_.offers.lines.reserve(offerLines);
  }

  void addItem(const OrderItem& item) {
    const MenuItem* dish = outlet_.item(item.menuItemId);
    BillLine line = billLineOf(outlet_, item);
    // The offer line is made from the bill line before that line is moved away below.
    in_.offers.lines.push_back(offerLineOf(line, item.menuItemId, categoryOf(dish), item.isLiquor, itemClock(item)));
    in_.packagingPerUnit.push_back(packagingOf(dish));
    in_.lines.push_back(std::move(line));
  }

  void addDraftLine(const CartLine& cartLine, const PricingContext& context) {
    const MenuItem* dish = outlet_.item(cartLine.menuItemId);
    // The first line that needs the active schedules fills active_ and later lines reuse it, so
    // every draft line must come with the same context. A dish gone from the menu gives a price of
    // 0 here and the default tax group below.
    const LinePrice price = internal::linePrice(cartLine, dish, outlet_.modifierGroups(), context, active_);
    BillLine line;
    line.id = cartLine.key;
    line.quantity = cartLine.quantity;
    line.unitPrice = price.unitPrice;
    line.modifiersTotal = price.modifiersTotal;
    line.tax = outlet_.taxGroup(dish ? dish->taxGroupId : std::nullopt);
    line.isNc = cartLine.isNc;
    // An unsent line has no ordering time, so its offer windows are judged at the context's clock.
    // Liquor is read from the tax group, whereas an order item carries its own flag.
    in_.offers.lines.push_back(
        offerLineOf(line, cartLine.menuItemId, categoryOf(dish), line.tax.isLiquor(), std::nullopt));
    in_.packagingPerUnit.push_back(packagingOf(dish));
    in_.lines.push_back(std::move(line));
  }

  // A billed item takes part in the offers only, with what its bill locked onto it.
  void addLockedItem(const OrderItem& item) {
    OfferLine line = offerLineOf(billLineOf(outlet_, item), item.menuItemId, categoryOf(outlet_.item(item.menuItemId)),
                                 item.isLiquor, itemClock(item));
    line.locked = item.locked;
    in_.offers.lines.push_back(std::move(line));
  }

  AssemblyInput& input() { return in_; }

 private:
  std::optional<OutletClock> itemClock(const OrderItem& item) const {
    if (!item.createdAtMs) return std::nullopt;
    return outlet_.clockAt(*item.createdAtMs, zones_);
  }
  static std::optional<std::string> categoryOf(const MenuItem* dish) {
    // An empty category id counts as no category.
    if (!dish || dish->categoryId.empty()) return std::nullopt;
    return dish->categoryId;
  }
  static Paise packagingOf(const MenuItem* dish) { return dish ? dish->packagingCharge : Paise{}; }

  const OutletModel& outlet_;
  const TimeZones& zones_;
  AssemblyInput in_;
  std::optional<ActiveSchedules> active_;  // of the draft lines' pricing context
};

// A discount that carries a coupon code is not manual. An order's discount keeps the limit stored
// with it, while a draft's takes the outlet's present limit. With an order given, the draft's
// discount is ignored even if the order has none.
std::optional<ManualDiscount> manualDiscountOf(const OutletModel& outlet, const Order* order,
                                               const CartDraft* draft) {
  if (order) {
    if (!order->discount || order->discount->couponCode) return std::nullopt;
    return ManualDiscount{order->discount->value, order->discount->maxPct};
  }
  if (draft && draft->discount) return ManualDiscount{*draft->discount, outlet.maxDiscountPct()};
  return std::nullopt;
}

void setOfferTerms(AssemblyInput& in, const OutletModel& outlet, const Order* order, const CartDraft* draft) {
  // An aggregator's order leaves the catalog null, so no outlet offers take part, though the codes
  // and the manual discount are still filled in.
  if (in.orderType != "AGGREGATOR") in.offerCatalog = &outlet.offerCatalog();
  if (order) {
    in.offers.codes = order->offerCodes;
    in.offers.removedOfferIds = order->removedOfferIds;
  } else if (draft && draft->couponCode) {
    in.offers.codes = {*draft->couponCode};
  }
  in.offers.manual = manualDiscountOf(outlet, order, draft);
}

}  // namespace

AssemblyInput cartInput(const OutletModel& outlet, const Order* order, const CartDraft* draft,
                        std::int64_t nowMs, const TimeZones& zones) {
  const CartFacts facts = factsOf(outlet, order, draft);
  const OutletClock clock = outlet.clockAt(nowMs, zones);
  CartAssembler cart(outlet, zones);
  const std::size_t draftLines = draft ? draft->lines.size() : 0;
  const std::size_t orderItems = order ? order->items.size() : 0;
  cart.reserve(draftLines + orderItems, draftLines + orderItems);
  if (order) {
    for (const auto& item : order->items) {
      if (item.unbilled()) cart.addItem(item);
    }
  }
  if (draft) {
    const auto context =
        outlet.pricingContext(pricingChannel(facts.channel, facts.tableZone, facts.orderType),
                              facts.tableZone ? std::optional(facts.tableZone->id) : std::nullopt, clock);
    for (const auto& line : draft->lines) cart.addDraftLine(line, context);
  }
  // A second pass over the items, because locked lines must follow every bill line. Adding them in
  // the first loop would shift the offer lines against the bill lines and their packaging.
  if (order) {
    for (const auto& item : order->items) {
      if (item.billed()) cart.addLockedItem(item);
    }
  }

  AssemblyInput in = std::move(cart.input());
  in.orderType = facts.orderType;
  in.tableZone = facts.tableZone;
  // An order's stored setting is final; a draft may have made no choice yet, and then the outlet's
  // rule decides.
  in.serviceChargeOn = order ? order->serviceChargeEnabled
                             : serviceChargeOn(draft ? draft->serviceChargeEnabled : std::nullopt,
                                               outlet.settings(), facts.orderType);
  // Charged once per order: the first bill of a delivery carries it, and items added after that
  // bill do not, as long as it isn't voided. With nothing left to bill there is no charge either.
  if (facts.orderType == "DIRECT_DELIVERY" && !in.lines.empty() && !facts.hasBills) {
    in.deliveryCharge = outlet.settings().defaultDeliveryCharge;
  }
  // Reads in.orderType, so it must run after that is set.
  setOfferTerms(in, outlet, order, draft);
  in.offers.context = offersContext(
      outlet, nowMs, clock, facts.channel.value_or(channelForOrderType(facts.orderType)), facts.orderType);
  return in;
}

AssembledBill cartBill(const OutletModel& outlet, const Order* order, const CartDraft* draft,
                       std::int64_t nowMs, const TimeZones& zones) {
  return assembleBill(outlet, cartInput(outlet, order, draft, nowMs, zones));
}

}  // namespace pantrova::engine::internal

namespace pantrova::engine {

// The prices are those stored on the item, not the menu's present ones, but the tax group is
// looked up in the outlet as it is now.
BillLine billLineOf(const OutletModel& outlet, const OrderItem& item) {
  BillLine line;
  line.id = item.id;
  line.quantity = item.quantity;
  line.unitPrice = item.unitPrice;
  line.modifiersTotal = item.modifiersTotal;
  line.tax = outlet.taxGroup(item.taxGroupId);
  line.isNc = item.noCharge();
  return line;
}

Result<OffersInput> orderOffersInput(const OutletModel& outlet, const Order& order, std::int64_t nowMs,
                                     const TimeZones& zones) {
  // Only the offers part is returned, and no bill is assembled. The null draft means unsent cart
  // lines play no part.
  return guarded([&] { return internal::cartInput(outlet, &order, nullptr, nowMs, zones).offers; });
}

}  // namespace pantrova::engine
