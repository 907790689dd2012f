#include <cmath>
#include <limits>

#include "money_json.h"
#include "operation_table.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine::json {
namespace {

// Rupees may also come as "NaN", "Infinity" or "-Infinity", which JSON cannot carry as numbers.
double rupeesInput(const Reader& in) {
  const Json* v = in.find("rupees");
  if (v && v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  return in.number("rupees");
}

Json toPaiseOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  return {{"paise", internal::paiseOf(rupeesInput(in)).count()}};
}

Json divideHalfAwayOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  return {{"quotient", internal::orThrow(divideHalfAway(in.integer("numerator"), in.integer("divisor")))}};
}

Json allocateOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  Json shares = Json::array();
  for (auto s : allocateLargestRemainder(Paise::of(in.integer("total")), in.integerList("weights"))) {
    shares.push_back(s.count());
  }
  return {{"shares", shares}};
}

Json discountValueOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  return {{"paise", discountValue(readOptDiscount(in, "discount"), Paise::of(in.integer("base"))).count()}};
}

Json roundOffOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const auto mode = roundOffModeFrom(in.optText("mode"));
  return {{"paise", applyRoundOff(Paise::of(in.integer("amount")), mode).count()}};
}

Json splitLineTaxOp(const Json& input, const OperationContext&) {
  const auto in = inputReader(input);
  const LineTax t = splitLineTax(Paise::of(in.integer("net")), readTaxGroup(in.object("tax")));
  return {{"taxable", t.taxable.count()}, {"cgst", t.cgst.count()}, {"sgst", t.sgst.count()},
          {"vat", t.vat.count()},         {"cess", t.cess.count()}, {"total", t.total.count()}};
}

}  // namespace

void addMoneyOperations(OperationTable& table) {
  table.emplace("to-paise", toPaiseOp);
  table.emplace("divide-half-away", divideHalfAwayOp);
  table.emplace("allocate", allocateOp);
  table.emplace("discount-value", discountValueOp);
  table.emplace("round-off", roundOffOp);
  table.emplace("split-line-tax", splitLineTaxOp);
}

}  // namespace pantrova::engine::json
