/*
 * Turns one cart line of a request into a complete order item. The dish is looked up in the
 * outlet's menu model, the typed choices are checked into an engine cart line, the engine prices
 * it for the order's table, channel and time, and the result is copied into JSON. newOrderItem
 * only reads the order and does not append to it, so tableId, channel and orderType must be set
 * before it is called. refreshLineTotal reworks the amount of an item that already exists.
 */
#include "orders/order_items.h"

#include "http/api_error.h"
#include "orders/dish_choices.h"
#include "kernel/record_id.h"
#include "kernel/request_body.h"
#include "kernel/time_text.h"
#include "order_records/outlet_facts.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/outlet_model.h"
#include "pantrova/engine/pricing.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
namespace engine = pantrova::engine;

// The refusal text in checkedQuantity spells out this limit as well, so the two change together.
constexpr double kMaxQuantity = 999;

// Unwraps an engine result or refuses the request, with `what` in front of the engine's message so
// that staff see which dish it concerns.
template <class T>
T orRefuse(engine::Result<T> result, const std::string& what) {
  if (!result.ok()) throw http::validationFailed(what + ": " + result.error().message);
  return std::move(result).value();
}

json optionalText(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

const engine::MenuItem& orderableDish(const engine::OutletModel& model, const std::string& menuItemId) {
  const engine::MenuItem* dish = model.item(menuItemId);
  if (!dish || !dish->isActive) throw http::validationFailed("A dish in the cart is no longer on the menu.");
  if (!dish->isInStock) throw http::validationFailed(dish->name + " is out of stock.");
  return *dish;
}

// Checks what the client typed against the dish. A line without a quantity means one. The variant
// must belong to this dish, which newOrderItem relies on when it looks the variant up again.
engine::CartLine cartLineOf(const kernel::RequestBody& line, const engine::MenuItem& dish) {
  engine::CartLine cart;
  cart.menuItemId = dish.id;
  cart.variantId = line.text("variantId", 64, "The variant");
  cart.modifierIds = line.textList("modifierIds", "The options");
  cart.quantity = orRefuse(engine::toMilliQuantity(checkedQuantity(line.number("quantity", "The quantity").value_or(1))),
                           "Quantity of " + dish.name);
  cart.isNc = line.flag("isNc");
  // Only an open-price dish takes the typed price; every other price is the menu's.
  if (dish.isOpenPrice) {
    const auto typed = line.number("openPrice", "The price");
    // Zero is refused like a missing price; giving a dish away goes through isNc and its reason
    // instead.
    if (!typed || *typed <= 0) throw http::validationFailed("Type the price for " + dish.name + ".");
    cart.openPrice = orRefuse(engine::toPaise(*typed), "Price of " + dish.name);
  }
  if (cart.variantId && !engine::findVariant(dish, *cart.variantId)) {
    throw http::validationFailed("The chosen size of " + dish.name + " is not available any more.");
  }
  return cart;
}

// Gathers what the engine needs to choose a price: the zone of the order's table, the channel, the
// order type and the outlet's clock at the time of the call. Without a string tableId or channel
// the engine gets an empty optional, and an order without a type is priced as DINE_IN.
engine::PricingContext pricingContextOf(kernel::Call& call, const engine::OutletModel& model, const json& order) {
  std::optional<std::string> tableId;
  if (order.value("tableId", json()).is_string()) tableId = order.at("tableId").get<std::string>();
  std::optional<std::string> channel;
  if (order.value("channel", json()).is_string()) channel = order.at("channel").get<std::string>();
  const engine::Zone* zone = model.zoneOfTable(tableId);
  const std::string orderType = order.value("orderType", std::string("DINE_IN"));
  return model.pricingContext(engine::pricingChannel(channel, zone, orderType),
                              zone ? std::optional(zone->id) : std::nullopt,
                              model.clockAt(kernel::epochMillis(call.now), call.services.zones));
}

// The client may choose the id as long as it passes isClientId; without one a new record id is
// made from the call's time.
std::string itemIdOf(kernel::Call& call, const kernel::RequestBody& line) {
  const auto id = line.text("id", 64, "The item id");
  if (!id) return kernel::newRecordId(call.now);
  if (!kernel::isClientId(*id)) throw http::validationFailed("The item id is not valid.");
  return *id;
}

}  // namespace

double checkedQuantity(double quantity) {
  // Written as a negation so that NaN is refused too, since every comparison with NaN is false.
  // 0.5 and 999 pass; 0 and 999.5 do not.
  if (!(quantity > 0) || quantity > kMaxQuantity) {
    throw http::validationFailed("Quantity must be more than 0 and at most 999.", {{"quantity", "out of range"}});
  }
  return quantity;
}

// Recalculates from the unit price and modifiers stored on the item, not from the menu, so a later
// menu change does not alter it. With a unit price of 120, modifiers of 30 and a quantity of 2 the
// total is (120 + 30) × 2 = 300. A no-charge or refill item totals 0 but keeps its unit price. All
// three amounts must be present and are checked before lineTotal is written.
void refreshLineTotal(json& item) {
  const auto unit = engine::toPaise(item.at("unitPrice").get<double>());
  const auto modifiers = engine::toPaise(item.at("modifiersTotal").get<double>());
  const auto quantity = engine::toMilliQuantity(item.at("quantity").get<double>());
  if (!unit.ok() || !modifiers.ok() || !quantity.ok()) throw http::validationFailed("This item's amount is not valid.");
  const bool noCharge = item.value("isNc", false) || item.value("isRefill", false);
  item["lineTotal"] = noCharge ? 0.0 : engine::toRupees(engine::timesQuantity(unit.value() + modifiers.value(), quantity.value()));
}

json newOrderItem(kernel::Call& call, const kernel::OutletData& outlet, const json& order, const json& lineJson) {
  const kernel::RequestBody line(lineJson);
  const engine::OutletModel& model = *outlet.model;
  const engine::MenuItem& dish = orderableDish(model, line.requiredText("menuItemId", 64, "A cart line has no dish."));
  const engine::CartLine cart = cartLineOf(line, dish);
  const auto price = orRefuse(engine::linePrice(cart, &dish, model.modifierGroups(), pricingContextOf(call, model, order)),
                              "Price of " + dish.name);
  const json modifiers = chosenModifiers(outlet, dish, cart.modifierIds);
  bool allergy = false;
  // One modifier with an allergy warning is enough to flag the whole item.
  for (const auto& modifier : modifiers) allergy = allergy || modifier.at("isAllergyWarning").get<bool>();
  // Null only when no variant was chosen, because cartLineOf has already refused an unknown one.
  const engine::Variant* variant = cart.variantId ? engine::findVariant(dish, *cart.variantId) : nullptr;
  const engine::TaxGroup& tax = model.taxGroupOfItem(dish.id);
  const json* record = findRecord(outlet, "items", dish.id);
  // Members taken from the outlet's raw item record; a missing record or member gives null and
  // does not refuse the line.
  const auto fact = [&](const char* key) { return record ? record->value(key, json()) : json(); };
  const auto seat = line.integer("seatNumber", 1, 200, "The seat number");
  const bool hold = line.flag("hold");
  const auto ncReason = line.text("ncReason", 200, "The no-charge reason");
  // A reason is required only for no-charge lines; one sent with a charged line is dropped below.
  if (cart.isNc && !ncReason) throw http::validationFailed("Give a reason for the no-charge items.");

  // Name, variant, prices and tax group are copied in, so the item can be read without the menu.
  // The null kotId makes wasSent answer no, and the null invoiceId together with ACTIVE counts the
  // item as unbilled. A held line starts as HELD, any other as PENDING.
  json item = {{"id", itemIdOf(call, line)},
               {"version", 1},
               {"menuItemId", dish.id},
               {"variantId", optionalText(cart.variantId)},
               {"itemNameSnapshot", dish.name},
               {"variantNameSnapshot", variant ? json(variant->name) : json(nullptr)},
               {"quantity", engine::toQuantity(cart.quantity)},
               {"unitPrice", engine::toRupees(price.unitPrice)},
               {"modifiersTotal", engine::toRupees(price.modifiersTotal)},
               {"lineTotal", engine::toRupees(price.amount)},
               {"modifiers", modifiers},
               {"hasAllergyFlag", allergy},
               {"specialInstructions", optionalText(line.text("specialInstructions", 200, "The kitchen note"))},
               {"seatNumber", seat ? json(*seat) : json(nullptr)},
               {"courseNumber", line.integer("courseNumber", 1, 4, "The course").value_or(1)},
               {"courseStatus", hold ? "HELD" : "PENDING"},
               {"hold", hold},
               {"status", "ACTIVE"},
               {"cancelReason", nullptr},
               {"kotId", nullptr},
               {"invoiceId", nullptr},
               {"isNc", cart.isNc},
               {"ncReason", cart.isNc ? optionalText(ncReason) : json(nullptr)},
               {"isRefill", false},
               {"isLiquor", tax.isLiquor()},
               {"taxGroupId", optionalText(dish.taxGroupId)},
               {"dietaryType", fact("dietaryType")},
               {"kitchenStationId", fact("kitchenStationId")},
               {"offerDiscounts", json::array()},
               {"manualDiscount", 0},
               {"createdAt", kernel::isoTime(call.now)}};
  return item;
}

}  // namespace pantrova::cloud::orders
