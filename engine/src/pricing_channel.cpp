// Which channel's prices an order pays, and the outlet's channel prices by dish.
#include "pantrova/engine/pricing.h"

namespace pantrova::engine {

// DINE_IN needs no test of its own: an unknown or empty order type also falls through to the
// dine-in channel.
std::string channelForOrderType(std::string_view orderType) {
  if (orderType == "TAKEAWAY" || orderType == "KIOSK") return kTakeaway;
  if (orderType == "DIRECT_DELIVERY") return kDelivery;
  if (orderType == "ROOM_SERVICE") return kRoomService;
  return kDineIn;
}

std::string pricingChannel(const std::optional<std::string>& orderChannel, const Zone* tableZone,
                           std::string_view orderType) {
  // Only presence is tested, so an order channel that is set wins even when it is empty text.
  if (orderChannel) return *orderChannel;
  if (tableZone && tableZone->defaultPriceChannel) return *tableZone->defaultPriceChannel;
  return channelForOrderType(orderType);
}

PricesByItem groupPricesByItem(const std::vector<ChannelPrice>& prices) {
  PricesByItem byItem;
  // Appending keeps the list order within each dish, which winningChannelPrice uses to settle full
  // ties.
  for (const auto& price : prices) byItem[price.menuItemId].push_back(price);
  return byItem;
}

}  // namespace pantrova::engine
