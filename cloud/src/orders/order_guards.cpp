#include "orders/order_guards.h"

#include "auth/guard.h"
#include "http/api_error.h"
#include "kernel/record_statuses.h"
#include "pantrova/engine/money.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;
namespace engine = pantrova::engine;

constexpr double kFullPercent = 100;

std::string orderIdOf(const json& order) { return order.at("id").get<std::string>(); }

// Whether the discount takes more than `capPct` of the unbilled items' value.
bool aboveCap(const json& order, const json& discount, double capPct) {
  const double value = discount.at("value").get<double>();
  if (discount.at("kind") == "PERCENT") return value > capPct;
  const auto flat = engine::toPaise(value);
  const auto cap = engine::toBasisPoints(capPct);
  const auto base = engine::toPaise(order.value("/totals/itemsGross"_json_pointer, 0.0));
  if (!flat.ok() || !cap.ok() || !base.ok()) throw http::validationFailed("The discount amount is not valid.");
  const engine::Paise allowed = engine::discountValue(engine::DiscountValue{true, cap.value(), {}}, base.value());
  return flat.value() > allowed;
}

}  // namespace

void guardNoCharge(kernel::Call& call, store::Transaction& tx, const json& order, const json& newItems) {
  for (const auto& item : newItems) {
    if (item.value("isNc", false)) {
      auth::requireApproval(call, tx, "CAN_ISSUE_NC_KOT", "NC_KOT", orderIdOf(order));
      return;
    }
  }
}

void guardPrintedBill(kernel::Call& call, store::Transaction& tx, const json& order) {
  if (order.value("status", std::string()) == order_status::kBilled) {
    auth::requireApproval(call, tx, "CAN_EDIT_PRINTED_BILL", "EDIT_PRINTED_BILL", orderIdOf(order));
  }
}

double guardDiscount(kernel::Call& call, store::Transaction& tx, const json& order, const json& discount) {
  const double cap = call.staff ? call.staff->maxDiscountPct : 0;
  if (call.staff && call.staff->isOwner) return kFullPercent;
  if (!aboveCap(order, discount, cap)) return cap;
  // Whoever may approve exceptions needs nobody else's approval for their own.
  const bool percent = discount.at("kind") == "PERCENT";
  auth::requireApproval(call, tx, "CAN_APPROVE_EXCEPTIONS", "DISCOUNT_OVER_CAP", orderIdOf(order),
                        percent ? std::optional(discount.at("value").get<double>()) : std::nullopt);
  return kFullPercent;
}

}  // namespace pantrova::cloud::orders
