/*
 * Turns a request body into an order and its lines, in memory; saving is left to the caller. The
 * header is made first, with its number, place and guest data checked, and lines are then added to
 * that order or to one loaded earlier. A line is recognised by its id, so a request sent twice
 * adds nothing the second time, while the same id with other contents is refused. Numbers are
 * drawn through the caller's transaction, so the order should be committed in that same one.
 */
#include "orders/order_builder.h"

#include <array>
#include <algorithm>
#include <string>
#include <vector>

#include "http/api_error.h"
#include "kernel/record_statuses.h"
#include "kernel/time_text.h"
#include "order_records/order_store.h"
#include "order_records/outlet_facts.h"
#include "order_records/table_status.h"
#include "orders/counters.h"
#include "orders/order_header.h"
#include "orders/order_items.h"
#include "orders/repeated_sends.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

// A type added here also needs a decision in placeOrder and newOrder, which choose table, room,
// token number and service charge by type.
constexpr std::array<const char*, 8> kOrderTypes = {"DINE_IN",   "TAKEAWAY", "DIRECT_DELIVERY", "ROOM_SERVICE",
                                                    "AGGREGATOR", "QR_ORDER", "KIOSK",           "BANQUET"};

// A body without a type means dine-in, which placeOrder then refuses unless a table is given.
std::string orderTypeOf(const kernel::RequestBody& body) {
  const std::string type = body.text("orderType", 20, "The order type").value_or("DINE_IN");
  if (std::find(kOrderTypes.begin(), kOrderTypes.end(), type) == kOrderTypes.end()) {
    throw http::validationFailed("Unknown order type " + type + ".");
  }
  return type;
}

// Where the order is served: a free table for dine-in, a room for room service.
void placeOrder(kernel::Call& call, store::Transaction& tx, json& order, const kernel::RequestBody& body) {
  // Reads the type, id and creation time from the order, so newOrder must have filled them in
  // before.
  const std::string type = order.at("orderType").get<std::string>();
  const auto tableId = body.text("tableId", 64, "The table");
  // Other types may name a table too; it then goes through the same checks as one for dine-in.
  if (type == "DINE_IN" && !tableId) throw http::validationFailed("Choose a table for this dine-in order.");
  if (tableId) {
    const json table = floor::requireTable(call, tx, *tableId);
    if (!table.value("isActive", true)) throw http::validationFailed("This table is not in use.");
    const std::string code = table.value("tableCode", std::string());
    if (floor::tableStatus(tx, callOutletId(call), *tableId) == "DIRTY") {
      throw http::validationFailed("Table " + code + " is waiting to be cleared. Mark it clean first.");
    }
    // Taken tables are refused before anything is priced or approved: a
    // manager is not asked to approve a cart that cannot land here.
    orders::requireNoOtherOpenOrder(tx, callOutletId(call), *tableId, order.at("id").get<std::string>());
    order["tableId"] = *tableId;
    order["tableCode"] = code;
    // The guests count as seated from the moment the order is made. Orders without a table keep
    // null.
    order["seatedAt"] = order.at("createdAt");
  }
  const auto room = body.text("roomNumber", 20, "The room");
  if (type == "ROOM_SERVICE" && !room) throw http::validationFailed("Choose the room for this order.");
  // A room is kept for other types as well, though just room service requires one.
  order["roomNumber"] = room ? json(*room) : json(nullptr);
}

void checkDelivery(const json& order) {
  if (order.at("orderType") != "DIRECT_DELIVERY") return;
  if (order.value("customerPhone", json()).is_null()) {
    throw http::validationFailed("Add the customer’s phone number for delivery.");
  }
  // A missing address, a null one and one without its first line all read as null here, so one
  // test covers the three.
  if (order.value("/deliveryAddress/line1"_json_pointer, json()).is_null()) {
    throw http::validationFailed("Add the delivery address.");
  }
}

// Sorted so that the order of the choices does not matter: the ids b, a and a, b compare as equal.
// A line without modifiers gives an empty list.
std::vector<std::string> modifierIdsOf(const json& item) {
  std::vector<std::string> ids;
  for (const auto& modifier : item.value("modifiers", json::array())) ids.push_back(modifier.value("id", std::string()));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// A line id already on the order must come with the same line: otherwise a
// changed cart line (say one more portion merged into it) would be dropped
// without a word. An item changed since it came (version above 1) is taken
// as the line it was.
void requireSameLine(const json& order, const json& stored, const json& sent) {
  if (stored.value("version", 1LL) != 1) return;
  // These are the choices made for the line. The dish's name and the line's total are not among
  // them, so a menu change between two sends does not make the lines differ.
  static const char* const kLineMembers[] = {"menuItemId",  "variantId", "quantity", "specialInstructions",
                                             "seatNumber",  "courseNumber", "hold",  "isNc", "ncReason"};
  bool same = modifierIdsOf(stored) == modifierIdsOf(sent);
  // A member missing on one side and null on the other counts as equal, and so do the numbers 2
  // and 2.0.
  for (const char* member : kLineMembers) same = same && stored.value(member, json()) == sent.value(member, json());
  if (same) return;
  // The ids of the order and the line go with the message, so the client can find the line in
  // question.
  throw changedSend(stored.value("itemNameSnapshot", std::string("A dish")) +
                        " is already on the order with another quantity or choice. Reload the order and send the "
                        "cart again.",
                    {{"orderId", order.at("id")}, {"itemId", stored.at("id")}});
}

}  // namespace

// The result is not stored yet. The caller adds lines and then passes it to commitNewOrder.
json newOrder(kernel::Call& call, store::Transaction& tx, const std::string& orderId, const kernel::RequestBody& body) {
  const auto outlet = outletOf(call, tx);
  const std::string outletId = callOutletId(call);
  // Read once, so the order number, the token number and the stored business date belong to the
  // same day.
  const std::string day = businessDate(call, tx);
  const std::string type = orderTypeOf(body);
  json order = {{"id", orderId},
                {"outletId", outletId},
                {"version", 1},
                {"orderNumber", nextNumber(tx, outletId, Counter::Order, day)},
                {"tokenNumber", nullptr},
                {"orderType", type},
                {"channel", nullptr},
                {"status", order_status::kDraft},
                {"source", "POS"},
                {"acceptanceStatus", nullptr},
                {"tableId", nullptr},
                {"tableCode", nullptr},
                {"pax", 1},
                {"waiterId", nullptr},
                {"waiterName", nullptr},
                {"customerId", nullptr},
                {"customerName", nullptr},
                {"customerPhone", nullptr},
                {"deliveryAddress", nullptr},
                {"notes", nullptr},
                {"aggregatorName", nullptr},
                {"aggregatorOrderId", nullptr},
                {"serviceChargeEnabled", false},
                {"discount", nullptr},
                {"offerCodes", json::array()},
                {"removedOfferIds", json::array()},
                {"businessDate", day},
                {"createdAt", kernel::isoTime(call.now)},
                {"createdById", call.staff ? json(call.staff->userId) : json(nullptr)},
                {"seatedAt", nullptr},
                {"items", json::array()},
                {"kots", json::array()},
                {"invoices", json::array()}};
  // Service charge starts as the outlet says for orders served at a table.
  const bool atTable = type == "DINE_IN" || type == "QR_ORDER";
  // Other types start without service charge, whatever the outlet's setting says.
  order["serviceChargeEnabled"] = atTable && outlet->model->settings().serviceChargeDefaultOn;
  // Just takeaway and kiosk orders draw a token, so the other types leave no gaps in the token
  // numbers.
  if (type == "TAKEAWAY" || type == "KIOSK") order["tokenNumber"] = nextNumber(tx, outletId, Counter::Token, day);
  placeOrder(call, tx, order, body);
  applyGuestFields(tx, outletId, order, body);
  // Comes after the guest fields, which may have brought an address that this type has no use for.
  if (type != "DIRECT_DELIVERY") order["deliveryAddress"] = nullptr;
  // Has to follow applyGuestFields: until then the phone number and address it looks for are still
  // null.
  checkDelivery(order);
  return order;
}

// Returns the lines that were really added, so the callers put just those before their guards and
// not the ones approved earlier.
json addItems(kernel::Call& call, store::Transaction& tx, json& order, const kernel::RequestBody& body) {
  const auto outlet = outletOf(call, tx);
  // A body without items is valid and adds nothing, which lets an order be opened empty. Anything
  // else that is not a list is refused.
  const json& lines = body.raw("items");
  if (!lines.is_null() && !lines.is_array()) throw http::validationFailed("The items must be a list.");
  json added = json::array();
  for (const auto& line : lines.is_array() ? lines : json::array()) {
    // Built even when the line turns out to be known, because the comparison below needs the
    // finished line and not the raw request.
    json item = newOrderItem(call, *outlet, order, line);
    // A line sent again (a retried call) is already on the order.
    const auto& items = order["items"];
    // The search includes lines added in earlier rounds of this loop, so an id that appears twice
    // in one request is added once and its second line compared with the first.
    const auto known = std::find_if(items.begin(), items.end(), [&](const json& i) { return i.at("id") == item.at("id"); });
    if (known != items.end()) {
      requireSameLine(order, *known, item);
      continue;
    }
    order["items"].push_back(item);
    // Kept as a separate copy, so the returned list stays usable when the order's own array grows.
    added.push_back(item);
  }
  return added;
}

}  // namespace pantrova::cloud::orders
