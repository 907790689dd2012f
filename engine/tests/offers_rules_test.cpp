// Validity, codes, hints, caps, billed lines and the manual discount, through
// the JSON operation: each case patches one base order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/native/system_time_zones.h"

using nlohmann::json;
using pantrova::engine::Outcome;

namespace {

// A dine-in order of ₹500 on Wednesday 25 December 2024 at 13:00 in the outlet.
json baseOrder() {
  return json::parse(R"({
    "lines": [
      {"id": "thali", "itemId": "thali", "categoryId": "food", "quantity": 1, "unitPrice": 400},
      {"id": "lassi", "itemId": "lassi", "categoryId": "drinks", "quantity": 1, "unitPrice": 100}
    ],
    "offers": [],
    "context": {"now": "2024-12-25T07:30:00Z", "clock": {"isoDayOfWeek": 3, "minuteOfDay": 780},
                "outletId": "out-1", "channel": "DINE_IN", "orderType": "DINE_IN"}
  })");
}

// Builds an offer and lays extra over it as a JSON merge patch: nested objects are merged, lists
// are replaced whole and a null removes the key.
json offer(const char* id, const char* kind, json rule, json extra = json::object()) {
  json o = {{"id", id}, {"name", std::string("Offer ") + id}, {"kind", kind}, {"rule", std::move(rule)}};
  o.merge_patch(extra);
  return o;
}

// Goes in and out as text, as a caller of the JSON operation would. A failed evaluation comes back
// as an object with "error", so tests can compare it like any other answer.
json evaluate(const json& input) {
  const pantrova::engine::SystemTimeZones zones;
  const Outcome outcome = pantrova::engine::callOperation("evaluate-offers", input.dump(), zones);
  return json::parse(outcome.json);
}

json refusedOf(const json& result) { return result.at("refused"); }
// A list with exactly one entry, so comparing against it also shows that nothing else was refused.
json refusal(const std::string& code, const std::string& reason) {
  return json::array({json{{"code", code}, {"reason", reason}}});
}

// Some patches break two rules at once to pin the order of the checks: switched off comes before
// the outlet, the outlet before the dates, day and time before the minimum bill, and used up
// before the guest's number.
TEST(OfferValidity, TheFirstFailingCheckGivesTheReason) {
  struct Case {
    const char* patch;   // merged into a coded 10 % bill offer
    const char* reason;  // empty: the offer applies
  } cases[] = {
      {R"({"isActive": false, "outletIds": ["out-2"]})", "This offer is switched off"},
      {R"({"outletIds": ["out-2"], "validTo": "2024-01-01"})", "Not valid at this outlet"},
      {R"({"outletIds": ["out-2", "out-1"]})", ""},
      {R"({"validFrom": "2024-12-25T07:30:01Z"})", "This offer has not started yet"},
      {R"({"validTo": "2024-12-25T07:29:59Z"})", "This offer has ended"},
      {R"({"validFrom": "2024-12-25T13:00:00+05:30", "validTo": "2024-12-25T13:00:00+05:30"})", ""},
      {R"({"rule": {"when": {"days": [1, 2], "minBill": 9000}}})", "Not valid at this day or time"},
      {R"({"rule": {"when": {"days": [3], "from": "14:00", "to": "23:00"}}})",
       "Not valid at this day or time"},
      {R"({"rule": {"when": {"days": [2], "from": "22:00", "to": "14:00"}}})", ""},
      {R"({"rule": {"when": {"channels": ["TAKEAWAY"]}}})", "Not valid for this kind of order"},
      {R"({"rule": {"when": {"orderTypes": ["DIRECT_DELIVERY"]}}})", "Not valid for this kind of order"},
      {R"({"usageLimit": 5, "usedCount": 5, "rule": {"when": {"guest": "FIRST_ORDER"}}})",
       "This offer is used up"},
      {R"({"usageLimit": 5, "usedCount": 4})", ""},
      {R"({"budget": 1000, "givenAmount": 1000})", "This offer is used up"},
      {R"({"rule": {"when": {"guest": "FIRST_ORDER"}}})", "Add the guest's mobile number first"},
      {R"({"perGuestLimit": 1})", "Add the guest's mobile number first"},
      {R"({"rule": {"when": {"guest": "ANY"}}})", ""},
      {R"({"rule": {"when": {"minBill": 740}}})", "Add \u20b9240 more to use this offer"},
      {R"({"rule": {"when": {"minBill": 750.5}}})", "Add \u20b9250.50 more to use this offer"},
      {R"({"rule": {"when": {"minBill": 500}}})", ""},
  };
  // Both ends of the validity period count as valid: 13:00 at +05:30 is the same instant as the
  // order's 07:30Z, and one second either way is refused. The window from 22:00 to 14:00 runs past
  // midnight and belongs to the day it began, so Wednesday 13:00 still falls under day 2, Tuesday.
  // A limit is used up once the count equals it, while a bill equal to the minimum is enough.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patch);
    json input = baseOrder();
    json o = offer("try", "BILL_OFF", {{"percent", 10}}, {{"code", "TRY"}});
    // The patch merges into the rule, so a case that adds only "when" keeps the 10 percent.
    o.merge_patch(json::parse(c.patch));
    input["offers"] = {o};
    // The code has to be typed, since refusals are reported per code.
    input["codes"] = {"TRY"};
    const json result = evaluate(input);
    if (*c.reason) {
      EXPECT_EQ(refusedOf(result), refusal("TRY", c.reason));
      EXPECT_EQ(result.at("offersTotal"), 0);
    } else {
      EXPECT_EQ(refusedOf(result), json::array());
      // 10 % of the ₹500 base order.
      EXPECT_EQ(result.at("offersTotal"), 50);
    }
  }
}

TEST(OfferValidity, AnOfferThatAlreadyGaveOnTheBillKeepsServingWhenUsedUp) {
  json input = baseOrder();
  input["lines"].push_back(json::parse(
      R"({"id": "billed", "itemId": "naan", "quantity": 1, "unitPrice": 100, "locked": {"offers": [{"offerId": "try", "amount": 10}]}})"));
  // With one use allowed and one counted, this offer would be refused as used up. The billed line
  // shows that it already gave on this very bill, so it goes on, and gives 10 % of the open ₹500,
  // not of ₹600.
  input["offers"] = {
      offer("try", "BILL_OFF", {{"percent", 10}}, {{"code", "TRY"}, {"usageLimit", 1}, {"usedCount", 1}})};
  input["codes"] = {"TRY"};
  const json result = evaluate(input);
  EXPECT_EQ(refusedOf(result), json::array());
  EXPECT_EQ(result.at("offersTotal"), 50);  // billed lines take no new share
}

TEST(OfferCodes, WhyATypedCodeDoesNotApply) {
  // The spaces and mixed case are part of the test: the offer's code and the typed one are both
  // trimmed and compared in upper case, so " Try " matches "  try ".
  const json coded = offer("try", "BILL_OFF", {{"percent", 5}}, {{"code", " Try "}});
  struct Case {
    const char* name;
    json offers, codes, refused;
  } cases[] = {
      {"typed in lower case with spaces", {coded}, {"  try "}, json::array()},
      {"typed twice", {coded}, {"try", "TRY", " "}, json::array()},
      {"no offer has it", {coded}, {"nope", "try"}, refusal("NOPE", "Unknown code")},
      {"a better bill offer wins",
       {coded, offer("auto", "BILL_OFF", {{"percent", 10}})},
       {"TRY"},
       refusal("TRY", "Another offer saves more")},
      {"nothing on the order for it",
       {offer("try", "ITEM_OFF", {{"percent", 5}, {"on", {{"itemIds", {"biryani"}}}}}, {{"code", "TRY"}})},
       {"TRY"},
       refusal("TRY", "The right dishes are not on the order")},
      {"the first reason of the code's offers",
       {offer("a", "BILL_OFF", {{"percent", 5}}, {{"code", "TRY"}, {"validTo", "2024-01-01"}}),
        offer("b", "BILL_OFF", {{"percent", 5}}, {{"code", "TRY"}, {"isActive", false}})},
       {"TRY"},
       refusal("TRY", "This offer has ended")},
  };
  // Codes come back in their trimmed upper-case form, so "nope" is refused as "NOPE". A code typed
  // twice counts once and a blank one is ignored. Of two bill offers the larger saving wins, here
  // ₹50 over ₹25. When several offers share a code and none applies, the reason comes from the
  // first of them in the list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json input = baseOrder();
    input["offers"] = c.offers;
    input["codes"] = c.codes;
    const json result = evaluate(input);
    EXPECT_EQ(refusedOf(result), c.refused);
    if (c.refused.empty()) {
      // 5 % of ₹500 is 25. The label is the offer's name, and the code is the tidied form, not the
      // one stored with spaces.
      EXPECT_EQ(result.at("applied"),
                R"([{"offerId": "try", "label": "Offer try", "amount": 25, "code": "TRY"}])"_json);
    }
  }
}

json hint(const std::string& offerId, const std::string& text) {
  return json::array({json{{"offerId", offerId}, {"text", text}}});
}

// The hint appears while the missing amount is at most half of the minimum. For a minimum of ₹500,
// a bill of ₹250 lacks exactly half and still gets it; ₹240 lacks ₹260 and does not.
TEST(OfferHints, MinimumBillWithinHalfOfItsAmount) {
  struct Case {
    double bill;
    json extra;  // merged into the offer
    json hints;
  } cases[] = {
      {260, json::object(), hint("big", "Add \u20b9240 more: Spend more, save more")},
      {250, json::object(), hint("big", "Add \u20b9250 more: Spend more, save more")},
      {250.5, json::object(), hint("big", "Add \u20b9249.50 more: Spend more, save more")},
      {240, json::object(), json::array()},         // short of more than half
      {260, {{"isActive", false}}, json::array()},  // refused for another reason first
      {260, {{"code", "BIG"}}, json::array()},      // a coded offer explains its code instead
      {260, {{"guestText", nullptr}}, hint("big", "Add \u20b9240 more: Offer big")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra.dump() + " on " + std::to_string(c.bill));
    json input = baseOrder();
    input["lines"] = {{{"id", "thali"}, {"itemId", "thali"}, {"quantity", 1}, {"unitPrice", c.bill}}};
    json o = offer("big", "BILL_OFF", {{"flat", 50}, {"when", {{"minBill", 500}}}},
                   {{"guestText", "Spend more, save more"}});
    // A null in the patch removes guestText, and the hint then falls back to the offer's name.
    o.merge_patch(c.extra);
    input["offers"] = {o};
    EXPECT_EQ(evaluate(input).at("hints"), c.hints);
  }
}

// Amounts of one offer on each line, in line order.
json amountsOn(const json& result, const std::string& offerId) {
  json amounts = json::array();
  for (const auto& line : result.at("lines")) {
    // A line without the offer reads as 0, so the expected lists hold one number per line and an
    // unwanted share on a billed line shows up.
    double amount = 0;
    for (const auto& o : line.at("offers")) {
      if (o.at("offerId") == offerId) amount = o.at("amount").get<double>();
    }
    amounts.push_back(amount);
  }
  return amounts;
}

// Uncapped, the offer gives 40 + 30 + 30 = 100. A cap of 50 less 20 already given on the bill
// leaves 30, shared in the same proportion as 12, 9 and 9. When the bill already got more than the
// cap, the rest is zero and not negative. A budget of 1000 with 980 given leaves 20, shared as 8,
// 6 and 6.
TEST(OfferCaps, AmountsAreSharedOutWithinWhatIsLeft) {
  struct Case {
    const char* name;
    json extra;          // merged into a 10 % item offer on lines of ₹400, ₹300 and ₹300
    double givenOnBill;  // what the offer gave on a billed line of ₹100
    json amounts;        // on the three open lines, then the billed one
  } cases[] = {
      {"no cap", json::object(), 0, {40, 30, 30, 0}},
      {"a zero cap is none", {{"rule", {{"maxDiscount", 0}}}}, 0, {40, 30, 30, 0}},
      {"per-order cap", {{"rule", {{"maxDiscount", 50}}}}, 0, {20, 15, 15, 0}},
      {"cap less what the bill got", {{"rule", {{"maxDiscount", 50}}}}, 20, {12, 9, 9, 0}},
      {"cap used up on the bill", {{"rule", {{"maxDiscount", 50}}}}, 60, {0, 0, 0, 0}},
      {"budget left", {{"budget", 1000}, {"givenAmount", 980}}, 0, {8, 6, 6, 0}},
      {"the smaller of budget and cap",
       {{"budget", 1000}, {"givenAmount", 900}, {"rule", {{"maxDiscount", 20}}}},
       0,
       {8, 6, 6, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json input = baseOrder();
    input["lines"] = json::parse(R"([
      {"id": "a", "itemId": "thali", "quantity": 1, "unitPrice": 400},
      {"id": "b", "itemId": "thali", "quantity": 1, "unitPrice": 300},
      {"id": "c", "itemId": "thali", "quantity": 2, "unitPrice": 150},
      {"id": "billed", "itemId": "thali", "quantity": 1, "unitPrice": 100, "locked": {"offers": [], "manual": 0}}])");
    // Records the offer's earlier gift on the billed line, which is what the per-order cap is
    // reduced by.
    if (c.givenOnBill > 0)
      input["lines"][3]["locked"]["offers"] = {{{"offerId", "off"}, {"amount", c.givenOnBill}}};
    json o = offer("off", "ITEM_OFF", {{"percent", 10}});
    o.merge_patch(c.extra);
    input["offers"] = {o};
    EXPECT_EQ(amountsOn(evaluate(input), "off"), c.amounts);
  }
}

TEST(BilledLines, CountForTheBillButTakeNothingNew) {
  json input = baseOrder();
  input["lines"].push_back(json::parse(
      R"({"id": "billed", "itemId": "naan", "quantity": 1, "unitPrice": 300, "locked": {"offers": [{"offerId": "flat", "amount": 30}], "manual": 0}})"));
  // The open lines make only ₹500; the minimum of ₹800 is reached because the billed ₹300 counts
  // towards it.
  input["offers"] = {offer("flat", "BILL_OFF", {{"flat", 100}, {"when", {{"minBill", 800}}}})};
  const json result = evaluate(input);
  EXPECT_EQ(amountsOn(result, "flat"), json({56, 14, 0}));  // the ₹70 left of ₹100, over ₹400 and ₹100
  EXPECT_EQ(result.at("offersTotal"), 70);
}

TEST(OfferWindows, EachLineIsCheckedAtTheTimeItWasOrdered) {
  json input = baseOrder();
  input["context"]["clock"] = {{"isoDayOfWeek", 6}, {"minuteOfDay", 90}};        // Saturday 01:30
  input["lines"][0]["clock"] = {{"isoDayOfWeek", 5}, {"minuteOfDay", 21 * 60}};  // Friday 21:00
  // The window belongs to Friday and runs to 02:00 on Saturday. The thali has its own clock,
  // Friday 21:00, which is too early. The lassi has none and takes the order's Saturday 01:30,
  // which is still inside, so it gets 10 % of ₹100.
  input["offers"] = {offer("late", "ITEM_OFF",
                           {{"percent", 10}, {"when", {{"days", {5}}, {"from", "22:00"}, {"to", "02:00"}}}})};
  EXPECT_EQ(amountsOn(evaluate(input), "late"), json({0, 10}));

  // A time that cannot be read fails the whole evaluation with a range error, and no partial
  // result is returned.
  input["offers"][0]["rule"]["when"]["to"] = "25";
  EXPECT_EQ(evaluate(input), json::parse(R"({"error": {"kind": "range", "message": "Invalid time: 25"}})"));

  // A window is read once, but only an offer that takes part can fail the evaluation.
  input["offers"][0]["code"] = "LATE";
  // With a code that nobody typed the offer takes no part, so its bad time does no harm.
  EXPECT_EQ(amountsOn(evaluate(input), "late"), json({0, 0}));
  input["codes"] = {" late "};
  EXPECT_EQ(evaluate(input), json::parse(R"({"error": {"kind": "range", "message": "Invalid time: 25"}})"));
  // Removing the offer from the order takes it out again even though its code is still typed.
  input["removedOfferIds"] = {"late"};
  EXPECT_EQ(evaluate(input).at("offersTotal"), 0);
}

// The discount is worked out on what offers left and shared by those amounts: with the thali
// halved to ₹200, 10 % gives 20 and 10. What the billed line already got counts against the new
// discount: ₹100 flat less 20 leaves 80, shared 64 and 16. A flat value above the bill stops at
// the ₹500 there is.
TEST(ManualDiscount, SharedOverWhatOffersLeftWithinItsCap) {
  struct Case {
    const char* name;
    json manual;
    bool withOffer;   // 50 % off the thali first
    bool withBilled;  // a billed line of ₹500 that got ₹50 of offers and ₹20 of manual discount
    json shares;      // thali, lassi
  } cases[] = {
      {"percent", {{"kind", "PERCENT"}, {"value", 10}}, false, false, {40, 10}},
      {"percent within maxPct", {{"kind", "PERCENT"}, {"value", 10}, {"maxPct", 5}}, false, false, {20, 5}},
      {"percent capped at 100", {{"kind", "PERCENT"}, {"value", 150}}, false, false, {400, 100}},
      {"flat", {{"kind", "FLAT"}, {"value", 150}}, false, false, {120, 30}},
      {"flat above the bill", {{"kind", "FLAT"}, {"value", 900}}, false, false, {400, 100}},
      {"zero", {{"kind", "PERCENT"}, {"value", 0}}, false, false, {0, 0}},
      {"after offers", {{"kind", "PERCENT"}, {"value", 10}}, true, false, {20, 10}},
      {"flat less what the bill got", {{"kind", "FLAT"}, {"value", 100}}, false, true, {64, 16}},
      // 5 % of (₹500 open + ₹450 billed) = ₹47.50, less the ₹20 already given.
      {"maxPct over the whole order",
       {{"kind", "PERCENT"}, {"value", 10}, {"maxPct", 5}},
       false,
       true,
       {22, 5.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json input = baseOrder();
    input["manual"] = c.manual;
    if (c.withOffer)
      input["offers"] = {offer("half", "ITEM_OFF", {{"percent", 50}, {"on", {{"itemIds", {"thali"}}}}})};
    if (c.withBilled) {
      input["lines"].push_back(json::parse(
          R"({"id": "billed", "itemId": "naan", "quantity": 1, "unitPrice": 500, "locked": {"offers": [{"offerId": "x", "amount": 50}], "manual": 20}})"));
    }
    const json result = evaluate(input);
    EXPECT_EQ(result.at("lines")[0].at("manual"), c.shares[0]);
    EXPECT_EQ(result.at("lines")[1].at("manual"), c.shares[1]);
    // The total holds the new shares of the open lines; the ₹20 given earlier on the billed line
    // is not in it.
    EXPECT_EQ(result.at("manualTotal").get<double>(), c.shares[0].get<double>() + c.shares[1].get<double>());
  }
}

// The outlet's setting governs offers and the manual discount alike, while the offer's own flag
// governs that offer alone. With only the outlet allowing it, liquor gets nothing from the offer
// but 10 % of ₹400 by hand. With both allowing it, the offer takes 40 and the manual discount is
// 10 % of the remaining 360, so 36.
TEST(Liquor, DiscountsReachLiquorOnlyWhereOutletAndOfferAllowIt) {
  struct Case {
    bool outletAllows, offerAllows;
    json offerAmounts, manualShares;  // liquor line, food line
  } cases[] = {
      {false, true, {0, 10}, {0, 9}},
      {true, false, {0, 10}, {40, 9}},
      {true, true, {40, 10}, {36, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.outletAllows) + std::to_string(c.offerAllows));
    json input = baseOrder();
    input["lines"][0]["isLiquor"] = true;
    input["context"]["discountOnAlcohol"] = c.outletAllows;
    input["offers"] = {offer("off", "ITEM_OFF", {{"percent", 10}, {"alcohol", c.offerAllows}})};
    input["manual"] = {{"kind", "PERCENT"}, {"value", 10}};
    const json result = evaluate(input);
    EXPECT_EQ(amountsOn(result, "off"), c.offerAmounts);
    EXPECT_EQ(json({result["lines"][0]["manual"], result["lines"][1]["manual"]}), c.manualShares);
  }
}

// Errors in the shape of the input have the kind "input", unlike the range error of an unreadable
// window time. The message gives the path to the field with its list index, and a number written
// as text, such as "2", is refused and not converted.
TEST(OffersInput, ShapeErrorsNameTheField) {
  struct Case {
    const char* patch;
    const char* message;
  } cases[] = {
      {R"({"context": null})", "context is missing"},
      {R"({"context": {"now": "yesterday"}})", "context.now must be an ISO time"},
      {R"({"offers": [{"id": "o", "validFrom": "soon"}]})", "offers[0].validFrom must be an ISO time"},
      {R"({"lines": [{"id": "a", "quantity": "2", "unitPrice": 10}]})", "lines[0].quantity must be a number"},
      {R"({"codes": "TRY"})", "codes must be a list"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patch);
    json input = baseOrder();
    // The null for context removes the key altogether, so that case tests a missing context.
    // Patched lists replace the base ones, so the faulty line is at index 0.
    input.merge_patch(json::parse(c.patch));
    EXPECT_EQ(evaluate(input), (json{{"error", {{"kind", "input"}, {"message", c.message}}}}));
  }
}

}  // namespace
