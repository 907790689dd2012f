// The figures every order call returns (`totals`, `offers`) against the
// engine's own JSON operations, fed from the order and the outlet data the
// counter sees: the service must not work an order out any other way.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orders/order_calls.h"
#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"
#include "pantrova/engine/order_records.h"

namespace pantrova::cloud::testing {
namespace {

using nlohmann::json;
namespace engine = pantrova::engine;

// Each case opens a table order, patches its header, rebuilds the engine's input from the returned
// order and the bootstrap data, and compares the engine's answer with the figures in the order.
// The work runs in two steps: offersInput feeds evaluate-offers, and the per-line discounts it
// returns go through billInput into compute-bill-totals. Both builders take their lines from
// unbilled, so line i means the same item in both. SetUp must have filled outlet_ before a builder
// runs. The last test bills an order in full, where the open totals and the order's grand total
// part ways.
json engineCall(const char* operation, const json& input) {
  const engine::SystemTimeZones zones;
  const auto outcome = engine::callOperation(operation, input.dump(), zones);
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void. A
  // failed call is recorded and the text is still parsed.
  EXPECT_EQ(outcome.status, engine::Outcome::Status::Ok) << operation << ": " << outcome.json;
  return json::parse(outcome.json);
}

// Returns a reference into the list, so the list must outlive the result. An id that is not found
// gives an empty object, on which value() with a fallback still works.
const json& byId(const json& list, const json& id) {
  for (const auto& record : list) {
    if (record.value("id", json()) == id) return record;
  }
  // Static, so the reference stays valid after the function returns.
  static const json none = json::object();
  return none;
}

// The outlet data as GET /bootstrap gives it to the counter.
class OrderFiguresTest : public SharedCloud {
 protected:
  // A failed ASSERT here keeps the test body from running, so the builders can rely on outlet_
  // being loaded.
  void SetUp() override {
    owner_ = std::make_unique<SignedInTerminal>(cloud(), kOwnerPin);
    const HttpResult answer = owner_->get("/bootstrap");
    ASSERT_EQ(answer.status, 200) << answer.text;
    outlet_ = answer.body;
  }

  const json& settings() const { return outlet_["outlet"]["settings"]; }

  json clockAt(const std::string& moment) const {
    return engineCall("clock-at", {{"moment", moment}, {"timezone", outlet_["outlet"]["timezone"]}});
  }

  // Offer windows follow the minute the order was saved in.
  json offersInput(const json& order) const {
    // Cuts the timestamp to the minute: "2026-12-21T19:42:37Z" becomes "2026-12-21T19:42:00Z".
    // This relies on the date, hour and minute filling the first 16 characters.
    const std::string now = order.at("updatedAt").get<std::string>().substr(0, 16) + ":00Z";
    json lines = json::array();
    for (const auto& item : unbilled(order)) {
      // The category is looked up on the menu by menuItemId and is null if the dish is not found.
      // The line's clock comes from the item's own createdAt, while the context below uses the
      // order's saved minute.
      lines.push_back({{"id", item["id"]}, {"itemId", item["menuItemId"]},
                       {"categoryId", byId(outlet_["items"], item["menuItemId"]).value("categoryId", json())},
                       {"quantity", item["quantity"]}, {"unitPrice", item["unitPrice"]},
                       {"modifiersTotal", item.value("modifiersTotal", json(0))}, {"isLiquor", item["isLiquor"]},
                       {"isNc", item.value("isNc", false)}, {"clock", clockAt(item["createdAt"])}});
    }
    json input = {{"lines", lines}, {"offers", outlet_["offers"]}, {"codes", order["offerCodes"]},
                  {"removedOfferIds", order.value("removedOfferIds", json::array())},
                  {"context", {{"now", now}, {"clock", clockAt(now)}, {"outletId", outlet_["outlet"]["id"]},
                               {"channel", order["channel"].is_string() ? order["channel"] : json("DINE_IN")},
                               {"orderType", order["orderType"]},
                               {"discountOnAlcohol", settings()["discountOnAlcohol"]}}}};
    const json& discount = order["discount"];
    // A discount that carries a coupon code is not passed as manual. Codes reach the engine
    // through `codes` above.
    if (discount.is_object() && discount["couponCode"].is_null()) {
      input["manual"] = {{"kind", discount["kind"]}, {"value", discount["value"]}, {"maxPct", discount["maxPct"]}};
    }
    return input;
  }

  json billInput(const json& order, const json& offers) const {
    json lines = json::array();
    const auto items = unbilled(order);
    // Pairs items[i] with offers["lines"][i], so the offers must have been evaluated for this same
    // order, with its lines in the same sequence.
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The manual share and the offer amounts of a line are added up into one flat discount. In
      // the manual discount case the lines together reach 87.5, which is 12.5 % of 700.
      double discount = offers["lines"][i]["manual"].get<double>();
      for (const auto& o : offers["lines"][i]["offers"]) discount += o["amount"].get<double>();
      json line = {{"id", items[i]["id"]}, {"quantity", items[i]["quantity"]}, {"unitPrice", items[i]["unitPrice"]},
                   {"modifiersTotal", items[i].value("modifiersTotal", json(0))},
                   {"tax", byId(outlet_["taxGroups"], items[i]["taxGroupId"])}, {"isNc", items[i].value("isNc", false)}};
      if (discount > 0) line["itemDiscount"] = {{"kind", "FLAT"}, {"value", discount}};
      lines.push_back(line);
    }
    json input = {{"lines", lines}, {"chargesTax", settings()["chargesTax"]}, {"rounding", settings()["rounding"]}};
    if (order["serviceChargeEnabled"] == true) {
      // The rate is found from table to zone. A numeric zone rate wins, even 0; only a zone
      // without a number falls back to the outlet's setting.
      const json& zone = byId(outlet_["zones"], byId(outlet_["tables"], order["tableId"])["zoneId"]);
      const json rate = zone.value("serviceChargePct", json());
      input["serviceChargePct"] = rate.is_number() ? rate : settings()["serviceChargePct"];
    }
    return input;
  }

  // Keeps the order's own item sequence, which the index pairing in billInput depends on. Items
  // that are not active or already sit on an invoice drop out, so a fully billed order gives an
  // empty list.
  static std::vector<json> unbilled(const json& order) {
    std::vector<json> items;
    for (const auto& item : order["items"]) {
      if (item["status"] == "ACTIVE" && item["invoiceId"].is_null()) items.push_back(item);
    }
    return items;
  }

  std::unique_ptr<SignedInTerminal> owner_;
  json outlet_;
};

// The result is compared as a whole object, so a member added to the order's totals must be added
// here too.
json totalsOf(const json& bill) {
  json totals = json::object();
  for (const char* key : {"itemsGross", "discountTotal", "serviceCharge", "packagingCharge", "deliveryCharge",
                          "taxBreakdown", "roundOff", "grandTotal"}) {
    totals[key] = bill[key];
  }
  return totals;
}

// Hints are cut down to their text, while applied and refused offers must match the engine's in
// full.
json offersOf(const json& result) {
  json hints = json::array();
  for (const auto& hint : result["hints"]) hints.push_back({{"text", hint["text"]}});
  return {{"applied", result["applied"]}, {"refused", result["refused"]}, {"hints", hints}};
}

TEST_F(OrderFiguresTest, AgreeWithTheEnginesOwnOperations) {
  struct Case {
    const char* name;
    const char* table;
    std::vector<std::pair<const char*, double>> dishes;
    json header;  // what the counter then patches
    // Fixed figures for the case. Comparing with the engine alone would also pass if both sides
    // were wrong in the same way.
    std::function<void(const json& order)> check;
  } cases[] = {
      {"offer code taken", "table-t1", {{"item-butter-chicken", 2}}, {{"couponCode", "kesar10"}},
       [](const json& order) {
         // The header sends "kesar10" in lower case, and the applied offer must report "KESAR10".
         ASSERT_EQ(order["offers"]["applied"].size(), 1u);
         EXPECT_EQ(order["offers"]["applied"][0]["offerId"], "offer-kesar10");
         EXPECT_EQ(order["offers"]["applied"][0]["code"], "KESAR10");
         EXPECT_EQ(order["totals"]["discountTotal"], 96);
       }},
      {"offer code refused with its reason", "table-t2", {{"item-tomato-shorba", 1}}, {{"couponCode", "KESAR10"}},
       [](const json& order) {
         ASSERT_EQ(order["offers"]["refused"].size(), 1u);
         EXPECT_EQ(order["offers"]["refused"][0]["code"], "KESAR10");
         // rfind with position 0 tests for a prefix: the reason must start with "Add ".
         EXPECT_EQ(order["offers"]["refused"][0]["reason"].get<std::string>().rfind("Add ", 0), 0u);
         EXPECT_EQ(order["totals"]["discountTotal"], 0);
       }},
      {"unknown code", "table-t3", {{"item-tomato-shorba", 1}}, {{"couponCode", "NOSUCH"}},
       [](const json& order) {
         EXPECT_EQ(order["offers"]["refused"], (json::array({{{"code", "NOSUCH"}, {"reason", "Unknown code"}}})));
       }},
      {"manual discount", "table-t4", {{"item-dal-makhani", 2}, {"item-butter-naan", 3}},
       {{"discount", {{"kind", "PERCENT"}, {"value", 12.5}}}},
       [](const json& order) { EXPECT_EQ(order["totals"]["discountTotal"], 87.5); }},
      {"service charge of the rooftop zone", "table-r6", {{"item-paneer-butter-masala", 1}},
       {{"serviceChargeEnabled", true}},
       [](const json& order) { EXPECT_EQ(order["totals"]["serviceCharge"], 32); }},
      {"liquor under state VAT", "table-b3", {{"item-lager-pint", 2}, {"item-tomato-shorba", 1}},
       {{"serviceChargeEnabled", false}},
       [](const json& order) {
         EXPECT_EQ(order["totals"]["taxBreakdown"]["vat"], 26);
         EXPECT_EQ(order["totals"]["taxBreakdown"]["cgst"], 4.5);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json items = json::array();
    for (const auto& [dish, quantity] : c.dishes) items.push_back(cartLine(dish, quantity));
    // Each case has its own table, because a table with an open order refuses a second one.
    const json opened = openTable(*owner_, c.table, items);
    json patch = c.header;
    patch["version"] = opened["version"];
    const HttpResult answer = owner_->call("PATCH", orderPath(opened), patch);
    ASSERT_EQ(answer.status, 200) << answer.text;
    const json& order = answer.body;

    // Offers come first, since the bill input needs their amounts for each line.
    const json offers = engineCall("evaluate-offers", offersInput(order));
    const json bill = engineCall("compute-bill-totals", billInput(order, offers));
    EXPECT_EQ(order["offers"], offersOf(offers));
    EXPECT_EQ(order["totals"], totalsOf(bill));
    EXPECT_EQ(order["grandTotal"], bill["grandTotal"]);
    c.check(order);
  }
}

TEST_F(OrderFiguresTest, AFullyBilledOrderTotalsItsBills) {
  const json opened = openTable(*owner_, "table-t5", {cartLine("item-tomato-shorba", 2)});
  const HttpResult billed = owner_->post(orderPath(opened) + "/bill", {{"split", {{"mode", "FULL"}}}, {"print", true}});
  ASSERT_EQ(billed.status, 200) << billed.text;
  // Nothing is left to bill, and nothing is charged twice.
  EXPECT_EQ(billed.body["totals"]["grandTotal"], 0);
  // The totals cover only what is still to be billed, so they fall to 0, while the order's
  // grandTotal keeps the invoiced amount.
  EXPECT_EQ(billed.body["totals"]["itemsGross"], 0);
  EXPECT_EQ(billed.body["grandTotal"], billed.body["invoices"][0]["grandTotal"]);
  EXPECT_EQ(billed.body["grandTotal"], opened["totals"]["grandTotal"]);
}

// The service reads a stored order with the engine's own reader: a record the
// engine refuses (the counter could not total it either) is refused here too,
// with the engine's words, instead of being billed on a default of its own.
TEST_F(OrderFiguresTest, AStoredRecordIsReadByTheEnginesRules) {
  struct Case {
    const char* name;
    const char* table;
    const char* edit;  // an SQLite JSON edit of the stored order
    const char* message;
  } cases[] = {
      {"no unit price", "table-t6", "json_remove(document, '$.items[0].unitPrice')", "items[0].unitPrice is missing"},
      {"no quantity", "table-t7", "json_remove(document, '$.items[0].quantity')", "items[0].quantity is missing"},
      {"a quantity as text", "table-t8", "json_set(document, '$.items[0].quantity', '2')",
       "items[0].quantity must be a number"},
      {"a time that is none", "table-e1", "json_set(document, '$.items[0].createdAt', 'yesterday')",
       "items[0].createdAt must be an ISO time"},
  };
  const std::string database = (cloud().dataDir() / "cloud.sqlite").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json opened = openTable(*owner_, c.table, {cartLine("item-tomato-shorba", 1)});
    const std::string update = "UPDATE orders SET document = " + std::string(c.edit) + " WHERE id = '" +
                               opened["id"].get<std::string>() + "'";
    ASSERT_EQ(std::system(("sqlite3 -cmd '.timeout 10000' '" + database + "' \"" + update + "\"").c_str()), 0);
    const HttpResult stored = owner_->get(orderPath(opened));
    ASSERT_EQ(stored.status, 200) << stored.text;

    const auto engineRead = engine::readOrderJson(stored.body.dump());
    ASSERT_FALSE(engineRead.ok());
    EXPECT_EQ(engineRead.error().message, c.message);
    const HttpResult answer =
        owner_->call("PATCH", orderPath(opened), {{"version", stored.body["version"]}, {"serviceChargeEnabled", true}});
    EXPECT_EQ(answer.status, 400) << answer.text;
    EXPECT_EQ(answer.body["error"]["code"], "VALIDATION_FAILED");
    EXPECT_EQ(answer.body["error"]["message"],
              "The order's amounts could not be worked out: " + engineRead.error().message);
  }
}

}  // namespace
}  // namespace pantrova::cloud::testing
