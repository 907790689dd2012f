#include "orders/order_figures.h"

#include "app/time_text.h"
#include "http/api_error.h"
#include "orders/outlet_facts.h"
#include "pantrova/engine/json_api.h"

namespace pantrova::cloud::orders {
namespace {

using nlohmann::json;

bool isUnbilled(const json& item) {
  return item.value("status", std::string("ACTIVE")) == "ACTIVE" && item.value("invoiceId", json()).is_null();
}

bool hasUnbilledItem(const json& order) {
  for (const auto& item : order.value("items", json::array())) {
    if (isUnbilled(item)) return true;
  }
  return false;
}

// The engine takes the figures an order already carries as final while no
// cart line is on top; a no-charge line of a dish off the menu prices at 0
// and adds nothing, so with it the engine works the order's items out afresh.
json placeholderDraft(const json& order) {
  json line = {{"key", "order-figures"}, {"menuItemId", ""}, {"quantity", 0.001}, {"isNc", true}};
  return {{"orderType", order.value("orderType", std::string("DINE_IN"))},
          {"tableId", order.value("tableId", json())},
          {"lines", json::array({line})}};
}

json engineTotals(app::Call& call, const tenant::OutletData& outlet, const json& input) {
  const auto outcome = engine::orderTotalsJson(*outlet.model, input.dump(), call.services.zones);
  if (outcome.status != engine::Outcome::Status::Ok) {
    const json error = json::parse(outcome.json, nullptr, false);
    throw http::validationFailed("The order's amounts could not be worked out: " +
                                 error.value("/error/message"_json_pointer, std::string("unknown reason")));
  }
  return json::parse(outcome.json);
}

// The order totals' names turned into the bill-totals names of an order.
json billTotalsOf(const json& t) {
  return {{"itemsGross", t.at("subtotal")},
          {"discountTotal", t.at("discount")},
          {"serviceCharge", t.at("serviceCharge")},
          {"packagingCharge", t.at("packaging")},
          {"deliveryCharge", t.at("delivery")},
          {"taxBreakdown", {{"cgst", t.at("cgst")}, {"sgst", t.at("sgst")}, {"vat", t.at("vat")}, {"cess", t.at("cess")}}},
          {"roundOff", t.at("roundOff")},
          {"grandTotal", t.at("grandTotal")}};
}

// The refused code is the one of the order's codes that the message names.
json refusedCodes(const json& order, const json& couponError) {
  json refused = json::array();
  if (!couponError.is_string()) return refused;
  const std::string text = couponError.get<std::string>();
  for (const auto& code : order.value("offerCodes", json::array())) {
    const std::string prefix = code.get<std::string>() + ": ";
    if (text.rfind(prefix, 0) == 0) {
      refused.push_back({{"code", code}, {"reason", text.substr(prefix.size())}});
      return refused;
    }
  }
  refused.push_back({{"code", ""}, {"reason", text}});
  return refused;
}

json offersOf(const json& order, const json& t) {
  json hints = json::array();
  for (const auto& text : t.at("hints")) hints.push_back({{"text", text}});
  return {{"applied", t.at("offers")}, {"refused", refusedCodes(order, t.at("couponError"))}, {"hints", hints}};
}

std::size_t activeItemCount(const json& order) {
  std::size_t count = 0;
  for (const auto& item : order.value("items", json::array())) {
    if (item.value("status", std::string("ACTIVE")) == "ACTIVE") ++count;
  }
  return count;
}

}  // namespace

void refreshOrderFigures(app::Call& call, store::Transaction& tx, json& order) {
  const auto outlet = outletOf(call, tx);
  const std::string now = app::isoTime(call.now);
  json input = {{"order", order}, {"now", now}};
  input["order"].erase("totals");
  input["order"].erase("offers");
  if (hasUnbilledItem(order)) {
    input["draft"] = placeholderDraft(order);
    const json t = engineTotals(call, *outlet, input);
    order["totals"] = billTotalsOf(t);
    order["offers"] = offersOf(order, t);
    order["grandTotal"] = t.at("grandTotal");
  } else {
    // Nothing left to bill: no unbilled amounts; the order's total is its bills'.
    json unbilledOnly = input;
    unbilledOnly["order"]["invoices"] = json::array();
    const json none = engineTotals(call, *outlet, unbilledOnly);
    order["totals"] = billTotalsOf(none);
    order["offers"] = offersOf(order, none);
    order["grandTotal"] = engineTotals(call, *outlet, input).at("grandTotal");
  }
  order["itemCount"] = activeItemCount(order);
}

}  // namespace pantrova::cloud::orders
