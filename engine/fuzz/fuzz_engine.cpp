// Random carts, offers and settings through the engine's JSON operations,
// checking the invariants every bill must keep whatever the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "pantrova/engine/json_api.h"
#include "pantrova/engine/money.h"
#include "pantrova/engine/native/system_time_zones.h"

using nlohmann::json;
using pantrova::engine::Outcome;

namespace {

// One instance serves the whole process, because the fuzzer calls the entry point over and over
// and each engine call needs a time-zone port.
const pantrova::engine::SystemTimeZones kZones;

// Prints the JSON that shows the problem before aborting. The abort is what makes the fuzzer count
// the input as a crash and keep it for replay.
[[noreturn]] void fail(const std::string& what, const json& context) {
  std::fprintf(stderr, "invariant broken: %s\n%s\n", what.c_str(), context.dump().c_str());
  std::abort();
}

// Rounds instead of truncating, because a decimal such as 0.29 times 100 comes out just under 29
// in binary. With every amount back in whole paise, the checks below can compare exactly, without
// a tolerance.
std::int64_t paise(const json& rupees) { return std::llround(rupees.get<double>() * 100); }

// Draws whole paise and then divides, so an amount has at most two decimals: a maxPaise of 200000
// gives 0 to 2000.00 rupees, both ends included.
double money(FuzzedDataProvider& in, int maxPaise) { return in.ConsumeIntegralInRange(0, maxPaise) / 100.0; }

// The generators build well-formed input, so an input failure counts as a broken invariant. A
// range failure is a legitimate answer to extreme numbers and comes back as JSON null, which the
// entry point tests before it reads the offers or the totals.
json call(const char* operation, const json& input) {
  const Outcome outcome = pantrova::engine::callOperation(operation, input.dump(), kZones);
  if (outcome.status == Outcome::Status::InputFailure) fail(std::string(operation) + " refused its input", input);
  if (outcome.status == Outcome::Status::RangeFailure) return nullptr;
  return json::parse(outcome.json);
}

// Fills in all four rates whatever the type, so the engine has to pick the ones that apply.
// "OTHER" is deliberately not a known type and exercises the fallback that taxes on top.
json taxGroup(FuzzedDataProvider& in) {
  static const char* kTypes[] = {"GST_EXCLUSIVE", "GST_INCLUSIVE", "STATE_LIQUOR_VAT", "OTHER"};
  return {{"id", "t"}, {"taxType", kTypes[in.ConsumeIntegralInRange(0, 3)]},
          {"cgstPct", in.ConsumeIntegralInRange(0, 1400) / 100.0}, {"sgstPct", in.ConsumeIntegralInRange(0, 1400) / 100.0},
          {"vatPct", in.ConsumeIntegralInRange(0, 3000) / 100.0}, {"cessPct", in.ConsumeIntegralInRange(0, 1200) / 100.0}};
}

// Quantities are 0.001 to 5.000 when weighed and 1 to 6 otherwise, never 0, because the bill
// refuses a quantity that is not above 0. Ids come from six items and three categories, so that
// offers often hit a line and lines often share a dish.
json line(FuzzedDataProvider& in, int index) {
  const bool weighed = in.ConsumeBool();
  const double quantity = weighed ? in.ConsumeIntegralInRange(1, 5000) / 1000.0 : in.ConsumeIntegralInRange(1, 6);
  return {{"id", "l" + std::to_string(index)}, {"itemId", "i" + std::to_string(in.ConsumeIntegralInRange(0, 5))},
          {"categoryId", "c" + std::to_string(in.ConsumeIntegralInRange(0, 2))}, {"quantity", quantity},
          {"unitPrice", money(in, 200000)}, {"modifiersTotal", in.ConsumeBool() ? money(in, 10000) : 0.0},
          {"isLiquor", in.ConsumeIntegralInRange(0, 5) == 0}, {"isNc", in.ConsumeIntegralInRange(0, 7) == 0},
          {"clock", nullptr}, {"locked", nullptr}};
}

// Uses the same small id pools as line(). The excluded item may be the very one that is included,
// so contradictory targets occur too.
json target(FuzzedDataProvider& in) {
  json t = {{"categoryIds", json::array()}, {"itemIds", json::array()}, {"excludeItemIds", json::array()}};
  if (in.ConsumeBool()) t["categoryIds"].push_back("c" + std::to_string(in.ConsumeIntegralInRange(0, 2)));
  if (in.ConsumeBool()) t["itemIds"].push_back("i" + std::to_string(in.ConsumeIntegralInRange(0, 5)));
  if (in.ConsumeIntegralInRange(0, 4) == 0) t["excludeItemIds"].push_back("i" + std::to_string(in.ConsumeIntegralInRange(0, 5)));
  return t;
}

json offer(FuzzedDataProvider& in, int index) {
  static const char* kKinds[] = {"BUY_GET", "BUNDLE_PRICE", "GIFT", "ITEM_OFF", "BILL_OFF"};
  const char* kind = kKinds[in.ConsumeIntegralInRange(0, 4)];
  json rule = {{"when", {{"days", json::array()}, {"from", nullptr}, {"to", nullptr}, {"channels", json::array()},
                         {"orderTypes", json::array()}, {"guest", "ANY"}, {"minBill", money(in, 300000)}}},
               {"on", target(in)}, {"get", in.ConsumeBool() ? target(in) : json(nullptr)},
               {"qty", in.ConsumeIntegralInRange(1, 4)}, {"getQty", in.ConsumeIntegralInRange(1, 3)},
               {"maxTimesPerBill", in.ConsumeBool() ? json(in.ConsumeIntegralInRange(0, 5)) : json(nullptr)},
               {"addOnsIncluded", in.ConsumeBool()}, {"alcohol", in.ConsumeBool()},
               {"maxDiscount", in.ConsumeBool() ? json(money(in, 50000)) : json(nullptr)},
               {"giftItemId", "i" + std::to_string(in.ConsumeIntegralInRange(0, 5))},
               {"percent", nullptr}, {"flat", nullptr}, {"price", nullptr}};
  // Sets exactly one of the three values, drawn independently of the kind, so an offer can lack
  // the value its kind would use. Percentages run up to 150 to go past the whole price.
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: rule["percent"] = in.ConsumeIntegralInRange(0, 15000) / 100.0; break;
    case 1: rule["flat"] = money(in, 50000); break;
    default: rule["price"] = money(in, 100000); break;
  }
  const bool budgeted = in.ConsumeIntegralInRange(0, 3) == 0;
  return {{"id", "o" + std::to_string(index)}, {"code", nullptr}, {"name", "Offer"}, {"guestText", nullptr},
          {"kind", kind}, {"stacking", in.ConsumeIntegralInRange(0, 3) == 0 ? "ALONE" : "COMBINABLE"},
          {"priority", in.ConsumeIntegralInRange(0, 3)}, {"isActive", true}, {"isPrivate", false},
          {"outletIds", json::array()}, {"validFrom", nullptr}, {"validTo", nullptr},
          {"usageLimit", nullptr}, {"usedCount", 0}, {"budget", budgeted ? json(money(in, 100000)) : json(nullptr)},
          {"givenAmount", 0}, {"perGuestLimit", nullptr}, {"rule", rule}};
}

// Checks the sharing rule by itself, including totals of 0 and below.
void checkAllocation(FuzzedDataProvider& in) {
  const std::int64_t total = in.ConsumeIntegralInRange<std::int64_t>(-1000, 10'000'000);
  json weights = json::array();
  std::int64_t weightSum = 0;
  for (int i = in.ConsumeIntegralInRange(0, 8); i > 0; --i) {
    // At least about half of the weights are 0, which makes both the zero-weight rule and lists
    // without any weight common.
    const std::int64_t w = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<std::int64_t>(0, 1'000'000'000);
    weights.push_back(w);
    weightSum += w;
  }
  const json shares = call("allocate", {{"total", total}, {"weights", weights}}).at("shares");
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    sum += shares[i].get<std::int64_t>();
    if (weights[i] == 0 && shares[i] != 0) fail("a zero weight got a share", weights);
  }
  // Nothing is shared out when the total is not positive or all weights are 0. Otherwise no paisa
  // may be lost: 100 over the weights 1, 1, 1 must still add up to 100.
  if (sum != (total > 0 && weightSum > 0 ? total : 0)) fail("shares do not add up to the total", weights);
}

}  // namespace

// One run chains the operations: sharing alone, then offers on a random cart, then a bill whose
// item discounts are what the offers gave. Data that runs out yields the lowest value of each
// range, so even an empty input makes a cart of one line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  checkAllocation(in);

  json lines = json::array(), offers = json::array(), taxes = json::array();
  // Lines and tax groups grow in step, since the bill later pairs them by index.
  for (int i = in.ConsumeIntegralInRange(1, 12); i > 0; --i) {
    lines.push_back(line(in, static_cast<int>(lines.size())));
    taxes.push_back(taxGroup(in));
  }
  for (int i = in.ConsumeIntegralInRange(0, 6); i > 0; --i) offers.push_back(offer(in, static_cast<int>(offers.size())));
  const json manual = in.ConsumeBool() ? json{{"kind", in.ConsumeBool() ? "PERCENT" : "FLAT"},
                                              {"value", in.ConsumeIntegralInRange(0, 12000) / 100.0},
                                              {"maxPct", in.ConsumeBool() ? json(in.ConsumeIntegralInRange(0, 100)) : json(nullptr)}}
                                       : json(nullptr);
  // The moment is fixed so that a saved input replays identically. The clock agrees with it: 13:30
  // UTC on that Tuesday is 19:00 in India, minute 1140.
  const json offersInput = {{"lines", lines}, {"offers", offers}, {"codes", json::array()}, {"removedOfferIds", json::array()},
                            {"context", {{"now", "2026-12-22T13:30:00.000Z"}, {"clock", {{"isoDayOfWeek", 2}, {"minuteOfDay", 1140}}},
                                         {"outletId", "o"}, {"channel", "DINE_IN"}, {"orderType", "DINE_IN"},
                                         {"guest", nullptr}, {"discountOnAlcohol", in.ConsumeBool()}}},
                            {"manual", manual}};
  const json offersResult = call("evaluate-offers", offersInput);
  if (offersResult.is_null()) return 0;

  json billLines = json::array();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const json& l = lines[i];
    // Works out the gross separately from the engine's answer: 11.00 a unit times 1.5 is 1100 ×
    // 1500 / 1000 = 1650 paise. A no-charge line has gross 0, so any reduction on it breaks the
    // limit below.
    const std::int64_t unit = paise(l["unitPrice"]) + paise(l["modifiersTotal"]);
    const std::int64_t thousandths = std::llround(l["quantity"].get<double>() * 1000);
    const std::int64_t gross = l["isNc"].get<bool>() ? 0 : pantrova::engine::divideHalfAway(unit * thousandths, 1000).value();
    std::int64_t fromOffers = 0;
    for (const auto& o : offersResult.at("lines")[i].at("offers")) fromOffers += paise(o.at("amount"));
    const std::int64_t manualShare = paise(offersResult.at("lines")[i].at("manual"));
    if (fromOffers < 0 || manualShare < 0) fail("a negative reduction", offersResult);
    if (fromOffers + manualShare > gross) fail("a line got more than its gross", {offersInput, offersResult});
    const double discount = (fromOffers + manualShare) / 100.0;
    // Offer and manual reductions enter the bill as one flat item discount, or null when they come
    // to 0.
    billLines.push_back({{"id", l["id"]}, {"quantity", l["quantity"]}, {"unitPrice", l["unitPrice"]},
                         {"modifiersTotal", l["modifiersTotal"]}, {"tax", taxes[i]}, {"isNc", l["isNc"]},
                         {"itemDiscount", discount > 0 ? json{{"kind", "FLAT"}, {"value", discount}} : json(nullptr)},
                         {"discountable", in.ConsumeBool()}});
  }
  // "ODD" is no known mode and stands for the unrecognised case, which means no rounding.
  static const char* kRounding[] = {"NONE", "NEAREST_1", "NEAREST_0_50", "UP_1", "DOWN_1", "ODD"};
  const json billInput = {{"lines", billLines},
                          {"orderDiscount", in.ConsumeBool() ? json{{"kind", in.ConsumeBool() ? "PERCENT" : "FLAT"},
                                                                    {"value", in.ConsumeIntegralInRange(0, 12000) / 100.0}}
                                                             : json(nullptr)},
                          {"serviceChargePct", in.ConsumeIntegralInRange(0, 2000) / 100.0},
                          {"packagingCharge", money(in, 10000)}, {"deliveryCharge", money(in, 10000)},
                          {"chargesTax", {{"cgstPct", in.ConsumeIntegralInRange(0, 900) / 100.0},
                                          {"sgstPct", in.ConsumeIntegralInRange(0, 900) / 100.0}}},
                          {"rounding", kRounding[in.ConsumeIntegralInRange(0, 5)]}};
  const json totals = call("compute-bill-totals", billInput);
  if (totals.is_null()) return 0;

  std::int64_t linesTotal = 0;
  for (std::size_t i = 0; i < billLines.size(); ++i) {
    const json& t = totals.at("lines")[i];
    const std::int64_t gross = paise(t.at("gross")), discount = paise(t.at("discount")), total = paise(t.at("total"));
    const std::int64_t net = gross - discount;
    if (discount < 0 || net < 0 || total < 0) fail("a line's net, discount or total went below 0", {billInput, totals});
    const std::int64_t taxSum = paise(t.at("cgst")) + paise(t.at("sgst")) + paise(t.at("vat")) + paise(t.at("cess"));
    // Inclusive tax is carved out of the net, so the parts must give it back exactly, with any
    // rounding remainder absorbed among them.
    if (taxes[i]["taxType"] == "GST_INCLUSIVE" && paise(t.at("taxableValue")) + taxSum != net) {
      fail("taxable plus taxes differ from the net of an inclusive line", {billInput, totals});
    }
    linesTotal += total;
  }
  // The round-off is signed: an unrounded 1049.60 that becomes 1050.00 carries +0.40, and 104960 +
  // 40 gives 105000 paise.
  const std::int64_t expected = linesTotal + paise(totals.at("serviceCharge")) + paise(totals.at("packagingCharge")) +
                                paise(totals.at("deliveryCharge")) + paise(totals.at("chargesTax").at("cgst")) +
                                paise(totals.at("chargesTax").at("sgst")) + paise(totals.at("roundOff"));
  if (expected != paise(totals.at("grandTotal"))) fail("the grand total does not add up", {billInput, totals});
  return 0;
}
