#include "offers_json.h"
#include "operation_table.h"
#include "pantrova/engine/internal/checked.h"

namespace pantrova::engine::json {
namespace {

std::string evaluateOffersOp(const Json& input, const OperationContext&) {
  const OffersInput in = readOffersInput(inputReader(input));
  return writeOffersResult(internal::orThrow(evaluateOffers(in)));
}

}  // namespace

void addOffersOperations(OperationTable& table) { table.emplace("evaluate-offers", evaluateOffersOp); }

}  // namespace pantrova::engine::json
