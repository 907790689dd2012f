#include "orders/order_guards.h"

#include <algorithm>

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

engine::Paise paiseOfItem(const json& item, const char* member) {
  const auto paise = engine::toPaise(item.value(member, 0.0));
  if (!paise.ok()) throw http::validationFailed("This order's amounts are not valid.");
  return paise.value();
}

// What a discount may be taken from: the unbilled items that are charged.
engine::Paise discountBase(const json& order) {
  engine::Paise base;
  for (const auto& item : order.value("items", json::array())) {
    if (item.value("status", std::string()) != "ACTIVE" || !item.value("invoiceId", json()).is_null() ||
        item.value("isNc", false) || item.value("isRefill", false)) {
      continue;
    }
    const auto quantity = engine::toMilliQuantity(item.value("quantity", 0.0));
    if (!quantity.ok()) throw http::validationFailed("This order's quantities are not valid.");
    base += engine::timesQuantity(paiseOfItem(item, "unitPrice") + paiseOfItem(item, "modifiersTotal"), quantity.value());
  }
  return base;
}

// The percent a discount takes, a flat one rounded up to hundredths of its
// base: the figure the counter asks a manager to approve, and the one an
// approval's limit is held to.
double discountPercent(const json& order, const json& discount) {
  const double value = discount.at("value").get<double>();
  if (discount.at("kind") == "PERCENT") return value;
  const auto flat = engine::toPaise(value);
  if (!flat.ok()) throw http::validationFailed("The discount amount is not valid.");
  const std::int64_t base = discountBase(order).count();
  constexpr std::int64_t kWhole = 10000;  // 100 % in hundredths
  if (base <= 0) return kFullPercent;
  const std::int64_t hundredths = (flat.value().count() * kWhole + base - 1) / base;
  return static_cast<double>(std::min(hundredths, kWhole)) / 100.0;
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
  const double percent = discountPercent(order, discount);
  if (percent <= cap) return cap;
  // Whoever may approve exceptions needs nobody else's approval for their own.
  auth::requireApproval(call, tx, "CAN_APPROVE_EXCEPTIONS", "DISCOUNT_OVER_CAP", orderIdOf(order), percent);
  return kFullPercent;
}

}  // namespace pantrova::cloud::orders
