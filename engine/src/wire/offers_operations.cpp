/*
 * Adds evaluate-offers, whose handler already returns JSON text and so needs no answerText;
 * orThrow turns a failed evaluation into an exception for runOnTape.
 */
#include "offers_json.h"
#include "operation_table.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine::json {
namespace {

std::string evaluateOffersOp(const Reader& in, const OperationContext&) {
  return writeOffersResult(internal::orThrow(evaluateOffers(readOffersInput(in))));
}

}  // namespace

void addOffersOperations(OperationTable& table) { table.emplace("evaluate-offers", evaluateOffersOp); }

}  // namespace pantrova::engine::json
