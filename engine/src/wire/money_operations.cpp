/*
 * Handlers for the money operations. Each one reads its numbers through Reader, calls one engine
 * function and returns a small Json value, which answerText turns into text. Apart from the rupees
 * of to-paise, amounts go in and out as whole paise.
 */
#include <cmath>
#include <limits>

#include "money_json.h"
#include "operation_table.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine::json {
namespace {

// Rupees may also come as "NaN", "Infinity" or "-Infinity", which JSON cannot carry as numbers.
double rupeesInput(const Reader& in) {
  const auto v = in.field("rupees");
  if (v && v->isString()) {
    const std::string_view s = v->text();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  // Any other string, a missing value and an ordinary number all end here, so Reader's own check
  // decides about them.
  return in.number("rupees");
}

Json toPaiseOp(const Reader& in, const OperationContext&) {
  return {{"paise", internal::paiseOf(rupeesInput(in)).count()}};
}

Json divideHalfAwayOp(const Reader& in, const OperationContext&) {
  // divideHalfAway reports failure in its result; orThrow makes that an exception, which runOnTape
  // turns into the error answer.
  return {{"quotient", internal::orThrow(divideHalfAway(in.integer("numerator"), in.integer("divisor")))}};
}

Json allocateOp(const Reader& in, const OperationContext&) {
  Json shares = Json::array();
  // The shares are written in the order the engine returns them.
  for (auto s : allocateLargestRemainder(Paise::of(in.integer("total")), in.integerList("weights"))) {
    shares.push_back(s.count());
  }
  return {{"shares", shares}};
}

Json discountValueOp(const Reader& in, const OperationContext&) {
  // A missing discount reaches the engine as nullopt and is not refused here.
  return {{"paise", discountValue(readOptDiscount(in, "discount"), Paise::of(in.integer("base"))).count()}};
}

Json roundOffOp(const Reader& in, const OperationContext&) {
  const auto mode = roundOffModeFrom(in.optText("mode"));
  return {{"paise", applyRoundOff(Paise::of(in.integer("amount")), mode).count()}};
}

Json splitLineTaxOp(const Reader& in, const OperationContext&) {
  // "tax" itself must be there, though percentages missing inside it count as 0.
  const LineTax t = splitLineTax(Paise::of(in.integer("net")), readTaxGroup(in.object("tax")));
  return {{"taxable", t.taxable.count()}, {"cgst", t.cgst.count()}, {"sgst", t.sgst.count()},
          {"vat", t.vat.count()},         {"cess", t.cess.count()}, {"total", t.total.count()}};
}

}  // namespace

// Each answerText instance is a plain function, which is what the table's pointer type needs.
// emplace keeps the first handler if a name is added twice.
void addMoneyOperations(OperationTable& table) {
  table.emplace("to-paise", answerText<toPaiseOp>);
  table.emplace("divide-half-away", answerText<divideHalfAwayOp>);
  table.emplace("allocate", answerText<allocateOp>);
  table.emplace("discount-value", answerText<discountValueOp>);
  table.emplace("round-off", answerText<roundOffOp>);
  table.emplace("split-line-tax", answerText<splitLineTaxOp>);
}

}  // namespace pantrova::engine::json
