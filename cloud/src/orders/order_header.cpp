/*
 * Copies header and charge members from a request body onto an order in memory; saving is left to
 * the caller. A member the body doesn't name leaves the order's value alone, while one named
 * without a value clears most fields. Charges depend on what the order already holds, because
 * guardDiscount measures a flat discount against its unbilled items, so items belonging to the
 * same request must be on the order before applyChargeFields runs.
 */
#include "orders/order_header.h"

#include <algorithm>
#include <cctype>

#include "http/api_error.h"
#include "orders/order_guards.h"
#include "tenant/staff_list.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

json textOrNull(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

// A 10-digit Indian mobile number, after dropping a leading 91 or 0.
std::optional<std::string> mobileNumber(const std::optional<std::string>& typed) {
  // No number typed is valid and clears the stored one.
  if (!typed) return std::nullopt;
  std::string digits;
  for (unsigned char c : *typed) {
    if (std::isdigit(c)) digits.push_back(static_cast<char>(c));
  }
  // The length decides what is a prefix: 12 digits starting with 91 lose the 91, 11 starting with
  // 0 lose the 0. A plain 10-digit number that happens to begin with 91 stays whole. Spaces,
  // dashes and a plus sign are already gone here.
  if (digits.size() == 12 && digits.rfind("91", 0) == 0) digits.erase(0, 2);
  if (digits.size() == 11 && digits[0] == '0') digits.erase(0, 1);
  if (digits.size() != 10 || digits[0] < '6') throw http::validationFailed("Enter a 10-digit Indian mobile number.");
  return digits;
}

json deliveryAddressOf(const kernel::RequestBody& body) {
  if (!body.has("deliveryAddress")) return nullptr;
  const kernel::RequestBody address(body.raw("deliveryAddress"));
  const auto pincode = address.text("pincode", 6, "The PIN code");
  if (pincode && (pincode->size() != 6 || !std::all_of(pincode->begin(), pincode->end(), ::isdigit))) {
    throw http::validationFailed("The PIN code must have 6 digits.");
  }
  return {{"line1", textOrNull(address.text("line1", 160, "The delivery address"))},
          {"landmark", textOrNull(address.text("landmark", 80, "The landmark"))},
          {"pincode", textOrNull(pincode)}};
}

// The id and the name are set or cleared together. The name is copied from the staff list at this
// moment, and an id not on that list is refused.
void applyWaiter(store::Transaction& tx, const std::string& outletId, json& order, const kernel::RequestBody& body) {
  const auto waiterId = body.text("waiterId", 64, "The waiter");
  if (!waiterId) {
    order["waiterId"] = nullptr;
    order["waiterName"] = nullptr;
    return;
  }
  for (const auto& member : tenant::staffOfOutletList(tx, outletId)) {
    if (member.value("id", std::string()) != *waiterId) continue;
    order["waiterId"] = *waiterId;
    order["waiterName"] = member.value("name", json());
    return;
  }
  throw http::validationFailed("This waiter is not on the outlet's staff.");
}

json manualDiscountOf(const kernel::RequestBody& body) {
  const kernel::RequestBody discount(body.raw("discount"));
  const std::string kind = discount.requiredText("kind", 10, "Choose % or ₹ for the discount.");
  // A missing value becomes 0 and is refused by the check for more than 0 below.
  const double value = discount.number("value", "The discount").value_or(0);
  if (kind != "PERCENT" && kind != "FLAT") throw http::validationFailed("Choose % or ₹ for the discount.");
  if (value <= 0) throw http::validationFailed("The discount must be more than 0.");
  if (kind == "PERCENT" && value > 100) throw http::validationFailed("At most 100%.");
  return {{"kind", kind}, {"value", value}, {"reason", textOrNull(discount.text("reason", 120, "The reason"))}};
}

std::string upperCase(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void applyGuestFields(store::Transaction& tx, const std::string& outletId, json& order, const kernel::RequestBody& body) {
  // Unlike the members below, the guest count can be replaced but not cleared.
  if (body.has("pax")) order["pax"] = *body.integer("pax", 1, 200, "Guests");
  if (body.names("waiterId")) applyWaiter(tx, outletId, order, body);
  if (body.names("customerId")) order["customerId"] = textOrNull(body.text("customerId", 64, "The customer"));
  if (body.names("customerName")) order["customerName"] = textOrNull(body.text("customerName", 80, "The name"));
  if (body.names("customerPhone")) {
    order["customerPhone"] = textOrNull(mobileNumber(body.text("customerPhone", 16, "The mobile number")));
  }
  if (body.names("deliveryAddress")) order["deliveryAddress"] = deliveryAddressOf(body);
  if (body.names("notes")) order["notes"] = textOrNull(body.text("notes", 200, "The order note"));
}

void applyChargeFields(kernel::Call& call, store::Transaction& tx, json& order, const kernel::RequestBody& body) {
  if (body.has("serviceChargeEnabled")) order["serviceChargeEnabled"] = body.flag("serviceChargeEnabled");
  if (body.has("removeOfferId")) {
    const std::string offerId = *body.text("removeOfferId", 64, "The offer");
    auto& removed = order["removedOfferIds"];
    // An offer removed twice is listed once.
    if (std::find(removed.begin(), removed.end(), offerId) == removed.end()) removed.push_back(offerId);
  }
  // An offer code and a manual discount exclude each other; an empty one clears.
  if (body.names("couponCode")) {
    const auto code = body.text("couponCode", 30, "The offer code");
    order["offerCodes"] = code ? json::array({upperCase(*code)}) : json::array();
    // Only a real code drops the manual discount; clearing the code leaves the discount in place.
    if (code) order["discount"] = nullptr;
  }
  // Handled after the code, so when a body carries both, the manual discount wins and empties
  // offerCodes again.
  if (body.names("discount")) {
    if (!body.has("discount")) {
      order["discount"] = nullptr;
      return;
    }
    json discount = manualDiscountOf(body);
    discount["couponCode"] = nullptr;
    // Throws before the discount is stored if an approval is needed and absent. For example, ₹50
    // off ₹400 of charged items is 12.5%: a role limit of 15 passes and is kept as maxPct, while a
    // limit of 10 needs the approval and then stores 100.
    discount["maxPct"] = guardDiscount(call, tx, order, discount);
    order["discount"] = discount;
    order["offerCodes"] = json::array();
  }
}

}  // namespace pantrova::cloud::orders
